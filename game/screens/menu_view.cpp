/*
 * Runs the menu's tab bar, where one selection decides the look of five tabs and the screen shown
 * under them. A click goes through OnTabClick to Select, which destroys the screen opened before,
 * animates the tabs towards the widths from LookOf and opens the new tab's screen. Build has to
 * fill the tab and badge references first, because the animation and the badge placement work
 * through them. The two badges pulse on their own, each tween starting the next.
 */
#include "game/screens/menu_view.h"

#include <string>

#include "framework/stage.h"
#include "framework/timer.h"
#include "game/progression/talent_mgr.h"
#include "framework/bound_calls.h"
#include "game/screens/equipment_view.h"
#include "game/screens/screen_kit.h"
#include "game/screens/shop_view.h"
#include "game/screens/talent_view.h"
#include "game/progression/all_global.h"

namespace game {

namespace {
constexpr float kBadgeScale = 1.2f;
constexpr int32_t kBadgePulseTime = 500;
}  // namespace

// Four normal tabs and one that is btnRatio times as wide share the stage. At a width of 750 that
// is 750 / 5.4468, about 137.7 for a normal tab and 199.2 for combat.
float MenuView::btnNormalWidth() { return pexa::Stage::width() / (btnRatio + 4); }

// The five widths add up to the stage width for every selection: a selected side tab gains s and
// its neighbour on the same side loses s, while combat keeps its width. With n = 100 and s = 20,
// selecting the shop gives shop 120 and the locked tab 80. A change to one branch needs the
// matching change in its neighbour's.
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

void MenuView::Build(pexa::Image2D& root) {
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  const float n = btnNormalWidth();
  // The click handlers keep a Ref and check it on each click, instead of a bare pointer that could
  // outlast the view.
  engine::Ref<MenuView> self(this);
  auto click = [self](MainBtnState state) {
    return [self, state] {
      if (MenuView* v = self.Get()) v->OnTabClick(state);
    };
  };
  // Every tab keeps its anchored bottom corner, so a tab that grows pushes into its neighbour.
  auto tab = [&](pexa::Image2D* t, float width, At at) {
    t->RatioSetWidth(width, false);
    return Place(t, at);
  };
  // At rest the shop covers 0 to n, the locked tab n to 2n, equipment w - 2n to w - n and talents
  // w - n to w. Combat fills the gap around w / 2, which is w - 4n, or n * btnRatio.
  combatBtn = tab(Btn(&root, "mainView/combat1", {}, click(MainBtnState::combat)), n * btnRatio, Bottom(w / 2, h));
  shopBtn = tab(Btn(&root, "mainView/shop0", {}, click(MainBtnState::shop)), n, BottomLeft(0, h));
  // The locked tab takes no clicks.
  eventBtn = tab(Img(&root, "mainView/lock"), n, BottomRight(2 * n, h));
  talentBtn = tab(Btn(&root, "mainView/talent0", {}, click(MainBtnState::talent)), n, BottomRight(w, h));
  equipBtn = tab(Btn(&root, "mainView/equip0", {}, click(MainBtnState::equip)), n, BottomLeft(w - 2 * n, h));
  // The shop tab draws over the locked tab it pushes into.
  shopBtn.Get()->gameobject()->transform().SetSiblingIndex(eventBtn.Get()->gameobject()->transform().GetSiblingIndex());

  shopTips = Img(shopBtn.Get(), "mainView/tips", Centre(shopBtn.Get()->width() - 20, 0));
  talentTips = Img(talentBtn.Get(), "mainView/tips", Centre(talentBtn.Get()->width() - 20, 0));
  Pulse(0, true);
  Pulse(1, true);
}

// The badges pulse for ever: up to 1.2 in 500 ms, back to 1 in 500 ms.
void MenuView::Pulse(int index, bool up) {
  pexa::Image2D* badge = (index == 0 ? shopTips : talentTips).Get();
  // Without a badge no new tween starts, so the chain ends here.
  if (!badge) return;
  pexa::EaseDic& dic = badgeEase_[index];
  dic.Clear();
  const float to = up ? kBadgeScale : 1.0f;
  dic.Add("scaleX", to);
  dic.Add("scaleY", to);
  // Bound to the badge's own object, while AnimateTab clears by the tab's object. The callback
  // starts the opposite half, which is what keeps the pulse going.
  pexa::BindTo(this, badge->gameobject())
      .Tween(badge, dic, kBadgePulseTime, pexa::EaseFun::linearNone,
             [index, up](MenuView& m) { m.Pulse(index, !up); });
}

// A badge sits 20 short of its tab's width, so it has to be placed again when that width changes;
// the tween in AnimateTab calls this for that reason.
void MenuView::PlaceBadges() {
  if (pexa::Image2D* tab = shopBtn.Get()) Place(shopTips.Get(), Centre(tab->width() - 20, 0));
  if (pexa::Image2D* tab = talentBtn.Get()) Place(talentTips.Get(), Centre(tab->width() - 20, 0));
}

void MenuView::Refresh() {
  SetShown(shopTips.Get(), allGlobal::storage.keyNum > 0);
  SetShown(talentTips.Get(), TalentMgr::HasSomethingToBuy());
  PlaceBadges();
}

void MenuView::OnTabClick(MainBtnState state) {
  if (state == btnState) {
    // Combat has no tab to fall back to, so clicking it while it is selected leaves the tabs and
    // viewList untouched.
    if (state != MainBtnState::combat) Select(MainBtnState::combat);
    return;
  }
  Select(state);
}

void MenuView::Select(MainBtnState state) {
  btnState = state;
  // The old screens go before OpenTabScreen adds at most one, so viewList never holds more than
  // one entry after a selection. An entry may already be empty, hence the check.
  for (engine::Ref<engine::GameObject>& obj : viewList)
    if (engine::GameObject* g = obj.Get()) engine::Destroy(g);
  viewList.clear();
  for (int t = 0; t < kTabCount; ++t) AnimateTab(static_cast<Tab>(t), LookOf(static_cast<Tab>(t), state));
  OpenTabScreen(state);
}

void MenuView::AnimateTab(Tab tab, const TabLook& look) {
  // Indexed by Tab, so this list must keep the order of that enum.
  const engine::Ref<pexa::Image2D> tabs[kTabCount] = {combatBtn, shopBtn, eventBtn, equipBtn, talentBtn};
  pexa::Image2D* node = tabs[tab].Get();
  if (!node) return;
  // A new click ends the running animation where it stands.
  pexa::Timer::ClearByObj(node->gameobject());
  SetPicture(node, std::string("mainView/") + look.picture);
  // The node's current proportions give the target height: at 100 by 80 the aspect is 1.25, so a
  // width of 120 leads to a height of 96. A height of zero falls back to 1 to avoid the division.
  const float aspect = node->height() > 0 ? node->width() / node->height() : 1;
  pexa::EaseDic& dic = tabEase_[tab];
  dic.Clear();
  dic.Add("width", look.width);
  dic.Add("height", look.width / aspect);
  pexa::BindTo(this, node->gameobject())
      .Tween(node, dic, btnTweenTime, pexa::EaseFun::linearNone, nullptr, [](MenuView& m) { m.PlaceBadges(); });
}

void MenuView::OpenTabScreen(MainBtnState state) {
  // The progression screens hook in here: open the tab's screen with
  // pexa::Stage::AddViewCom<...>() and hand its component to `opened`. Until a tab has a
  // screen, selecting it shows the level select under the bar and nothing else.
  pexa::ScBase2D* opened = nullptr;
  switch (state) {
    case MainBtnState::shop:
      opened = pexa::Stage::AddViewCom<ShopView>();
      break;
    case MainBtnState::equip:
      opened = pexa::Stage::AddViewCom<EquipmentView>();
      break;
    case MainBtnState::talent:
      opened = pexa::Stage::AddViewCom<TalentView>();
      break;
    case MainBtnState::combat:
    case MainBtnState::eventS:
      break;
  }
  // Combat and eventS open nothing and leave here, so no entry is added for them.
  if (!opened || !opened->pr()) return;
  // Under the tab bar, over the level select.
  engine::GameObject* screen = opened->pr()->gameobject();
  pexa::Image2D* own = pr();
  if (own) screen->transform().SetSiblingIndex(own->gameobject()->transform().GetSiblingIndex());
  viewList.push_back(engine::Ref<engine::GameObject>(screen));
}

// Checks each entry instead of returning the list's size, as a screen destroyed elsewhere stays in
// viewList until the next Select.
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
