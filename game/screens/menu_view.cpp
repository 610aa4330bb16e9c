#include "game/screens/menu_view.h"

#include "framework/stage.h"
#include "framework/timer.h"
#include "game/progression/talent_mgr.h"
#include "game/screens/menu_kit_standin.h"
#include "game/shell/all_global.h"

namespace game {

using namespace menu_kit;

namespace {
constexpr float kBadgeScale = 1.2f;
constexpr int32_t kBadgePulseTime = 500;
}  // namespace

float MenuView::btnNormalWidth() { return pexa::Stage::width() / (btnRatio + 4); }

MenuView::TabLook MenuView::LookOf(Tab tab, MainBtnState selected) {
  const float n = btnNormalWidth(), s = btnShineWidthAdd();
  const bool combat = selected == MainBtnState::combat;
  switch (tab) {
    case kCombat:
      return {combat ? "combat1" : "combat0", n * btnRatio};
    case kShop:
      if (selected == MainBtnState::shop) return {"shop1", n + s};
      return {"shop0", selected == MainBtnState::eventS ? n - s : n};
    case kEvent:
      if (selected == MainBtnState::shop) return {"lock", n - s};
      return {"lock", selected == MainBtnState::eventS ? n + s : n};
    case kEquip:
      if (selected == MainBtnState::equip) return {"equip1", n + s};
      return {"equip0", selected == MainBtnState::talent ? n - s : n};
    case kTalent:
      if (selected == MainBtnState::talent) return {"talent1", n + s};
      return {"talent0", selected == MainBtnState::equip ? n - s : n};
    default:
      return {"", n};
  }
}

void MenuView::Start() { Build(); }

void MenuView::Build() {
  pexa::Image2D* root = pr();
  if (!root) return;
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  const float n = btnNormalWidth();
  engine::Ref<MenuView> self(this);
  auto click = [self](MainBtnState state) {
    return [self, state] {
      if (MenuView* v = self.Get()) v->OnTabClick(state);
    };
  };
  pexa::Stage::SetImgBasePath("mainView/");
  // Every tab keeps its anchored bottom corner, so a tab that grows pushes into its neighbour.
  pexa::Image2D* combat = Btn(root, "combat1", {w / 2, h, 0.5f, 1}, click(MainBtnState::combat), "combatBtn");
  combat->RatioSetWidth(n * btnRatio, false);
  combat->pivot(0.5f, 1);
  combat->pos(w / 2, h);
  combatBtn = combat;

  pexa::Image2D* shop = Btn(root, "shop0", {0, h, 0, 1}, click(MainBtnState::shop), "shopBtn");
  shop->RatioSetWidth(n, false);
  shop->pos(0, h);
  shopBtn = shop;

  // The locked tab takes no clicks.
  pexa::Image2D* lock = Img(root, "lock", {0, h, 1, 1}, "eventBtn");
  lock->RatioSetWidth(n, false);
  lock->pos(shop->width() + lock->width(), h);
  eventBtn = lock;

  pexa::Image2D* talent = Btn(root, "talent0", {w, h, 1, 1}, click(MainBtnState::talent), "talentBtn");
  talent->RatioSetWidth(n, false);
  talent->pos(w, h);
  talentBtn = talent;

  pexa::Image2D* equip = Btn(root, "equip0", {0, h, 0, 1}, click(MainBtnState::equip), "equipBtn");
  equip->RatioSetWidth(n, false);
  equip->pos(talent->luPos().x - equip->width(), h);
  equipBtn = equip;

  // The shop tab draws over the locked tab it pushes into.
  shop->gameobject()->transform().SetSiblingIndex(lock->gameobject()->transform().GetSiblingIndex());

  shopTips = Img(shop, "tips", Centre(shop->width() - 20, 0), "shopTips");
  talentTips = Img(talent, "tips", Centre(talent->width() - 20, 0), "talentTips");
  Pulse(shopTips.Get(), 0, true);
  Pulse(talentTips.Get(), 1, true);
  Update();
}

void MenuView::Pulse(pexa::Image2D* badge, int index, bool up) {
  if (!badge) return;
  pexa::EaseDic& dic = badgeEase_[index];
  dic.Clear();
  const float to = up ? kBadgeScale : 1.0f;
  dic.Add("scaleX", to);
  dic.Add("scaleY", to);
  engine::Ref<MenuView> self(this);
  engine::Ref<pexa::Image2D> ref(badge);
  pexa::Tween::To<pexa::Sprite2D>(badge->gameobject(), badge, dic, kBadgePulseTime, pexa::EaseFun::linearNone,
                                  [self, ref, index, up] {
                                    if (MenuView* v = self.Get()) v->Pulse(ref.Get(), index, !up);
                                  });
}

void MenuView::PlaceBadges() {
  if (pexa::Image2D* b = shopTips.Get())
    if (pexa::Image2D* tab = shopBtn.Get()) b->pos(tab->width() - 20, 0);
  if (pexa::Image2D* b = talentTips.Get())
    if (pexa::Image2D* tab = talentBtn.Get()) b->pos(tab->width() - 20, 0);
}

void MenuView::Update() {
  if (pexa::Image2D* b = shopTips.Get()) b->visible(allGlobal::storage.keyNum > 0);
  if (pexa::Image2D* b = talentTips.Get()) b->visible(TalentMgr::HasSomethingToBuy());
  PlaceBadges();
}

void MenuView::OnTabClick(MainBtnState state) {
  if (state == btnState) {
    if (state != MainBtnState::combat) Select(MainBtnState::combat);
    return;
  }
  Select(state);
}

void MenuView::Select(MainBtnState state) {
  btnState = state;
  for (engine::Ref<engine::GameObject>& obj : viewList)
    if (engine::GameObject* g = obj.Get()) engine::Destroy(g);
  viewList.clear();
  for (int t = 0; t < kTabCount; ++t) AnimateTab(static_cast<Tab>(t), LookOf(static_cast<Tab>(t), state));
  OpenTabScreen(state);
}

void MenuView::AnimateTab(Tab tab, const TabLook& look) {
  const engine::Ref<pexa::Image2D> tabs[kTabCount] = {combatBtn, shopBtn, eventBtn, equipBtn, talentBtn};
  pexa::Image2D* node = tabs[tab].Get();
  if (!node) return;
  // A new click ends the running animation where it stands.
  pexa::Timer::ClearByObj(node->gameobject());
  pexa::Stage::SetImgBasePath("mainView/");
  node->loadImage(look.picture);
  const float aspect = node->height() > 0 ? node->width() / node->height() : 1;
  pexa::EaseDic& dic = tabEase_[tab];
  dic.Clear();
  dic.Add("width", look.width);
  dic.Add("height", look.width / aspect);
  engine::Ref<MenuView> self(this);
  pexa::Tween::To<pexa::Sprite2D>(node->gameobject(), node, dic, btnTweenTime, pexa::EaseFun::linearNone, nullptr,
                                  [self] {
                                    if (MenuView* v = self.Get()) v->PlaceBadges();
                                  });
}

void MenuView::OpenTabScreen(MainBtnState state) {
  // The progression screens hook in here: open the tab's screen with
  // pexa::Stage::AddViewCom<...>() and hand its component to `opened`. Until a tab has a
  // screen, selecting it shows the level select under the bar and nothing else.
  pexa::ScBase2D* opened = nullptr;
  switch (state) {
    case MainBtnState::shop:    // ShopView
    case MainBtnState::equip:   // EquipmentView
    case MainBtnState::talent:  // TalentView
    case MainBtnState::combat:
    case MainBtnState::eventS:
      break;
  }
  if (!opened || !opened->pr()) return;
  // Under the tab bar, over the level select.
  engine::GameObject* screen = opened->pr()->gameobject();
  pexa::Image2D* own = pr();
  if (own) screen->transform().SetSiblingIndex(own->gameobject()->transform().GetSiblingIndex());
  viewList.push_back(engine::Ref<engine::GameObject>(screen));
}

size_t MenuView::OpenScreenCount() const {
  size_t n = 0;
  for (const engine::Ref<engine::GameObject>& obj : viewList)
    if (obj && !obj.Get()->IsDestroyed()) ++n;
  return n;
}

void MenuView::OnDestroy() {
  if (pexa::Image2D* root = pr()) pexa::Timer::ClearByObj(root->gameobject());
}

}  // namespace game
