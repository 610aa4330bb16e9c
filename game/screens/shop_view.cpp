/*
 * Builds the shop page and keeps it in step with the stored state. Build stacks three sections
 * down one scrolling zone, with `y` as the running top edge: a pair of bonus packs, two chests,
 * and three daily offers. The Fresh methods redraw one part from storage, and the click handlers
 * go through ShopRules first and then call them. Rewards are shown by popups, opened inside a
 * SaveBatch where a price is paid, so that payment and reward are saved together. Refresh keeps
 * the countdown running and redraws the daily offers when they have been rolled anew.
 */
#include "game/screens/shop_view.h"

#include "engine/core/game_object.h"
#include "framework/stage.h"
#include "framework/storage.h"
#include "framework/timer.h"
#include "game/common/util.h"
#include "game/progression/daily_cfg.h"
#include "game/progression/equipment_mgr.h"
#include "game/progression/shop_rules.h"
#include "game/screens/chest_views.h"
#include "game/screens/equipment_tile.h"
#include "game/screens/screen_kit.h"
#include "game/screens/screen_hooks.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "game/common/text_table.h"

namespace game {

namespace {
constexpr const char* kFolder = "shopView/";

// Puts a new node where the old one stood, taking over its pivot and position, and destroys the
// old one. With an empty slot the node is only added and stays where it is. The new node becomes
// the parent's last child, so it is drawn over its siblings.
pexa::Image2D* Replace(engine::Ref<pexa::Image2D>& slot, pexa::Image2D* node, pexa::Sprite2D* parent) {
  pexa::Image2D* old = slot.Get();
  parent->AddChild(node);
  if (old) {
    node->pivot(old->pivotX(), old->pivotY());
    node->pos(old->x(), old->y());
    old->Destroy();
  }
  slot = node;
  return node;
}

void DestroyChildren(pexa::Sprite2D* sp) {
  engine::GameObject* g = sp ? sp->gameobject() : nullptr;
  if (!g) return;
  // Walks a copy of the child list, so the loop does not depend on what destroying a child does to
  // the live one.
  for (engine::Transform* c : std::vector<engine::Transform*>(g->transform().children())) engine::Destroy(c->gameObject());
}
}  // namespace

void ShopView::Awake() { globalSc::ShopView = this; }

// The left place shows the current pack and the right one the next, counted from 1 and wrapping:
// with the last pack on the left, the right shows pack 1.
int32_t ShopView::PackOf(bool isLeftPreferZone) const {
  if (isLeftPreferZone) return curPreferIndex;
  return curPreferIndex == ShopRules::kPreferCount ? 1 : curPreferIndex + 1;
}

pexa::Image2D* ShopView::DailySlot(int i) const {
  return i >= 0 && i < static_cast<int>(dailyBgList_.size()) ? dailyBgList_[i].Get() : nullptr;
}

void ShopView::Build(pexa::Image2D& rootRef) {
  pexa::Image2D* root = &rootRef;
  const int32_t level = allGlobal::storage.level;
  // The first pack shown follows the level: level 2 opens on pack 1 and level 8 on pack 7. Any
  // other level opens on pack 1.
  curPreferIndex = level >= 2 && level <= 8 ? level - 1 : 1;
  const float W = pexa::Stage::width();
  const float H = pexa::Stage::height();
  engine::Ref<ShopView> self(this);

  Stretch(Img(root, "shopView/bg", {}, "bg"));
  const ScrollArea area = ScrollZone(root, 146, W, H - kTabBarHeight - 146, "shopScroll", "dragZone");
  pexa::Image2D* zone = area.zone;
  dragZone_ = zone;

  pexa::Image2D* title1 = Img(zone, "shopView/title1", {}, "title1");
  title1->RatioSetWidth(W, false);
  float y = title1->height() + 30;
  for (bool left : {true, false}) {
    pexa::Image2D* pack = Img(zone, "shopView/c1", {}, "c1");
    pack->MiddlePivot();
    // The pivot is in the middle, so these are centres. The inner edges end up 10 to each side of
    // the stage's middle, a gap of 20.
    pack->pos(left ? W / 2 - 10 - pack->width() / 2 : W / 2 + 10 + pack->width() / 2, y + pack->height() / 2);
    (left ? preferZone1_ : preferZone2_) = pack;
  }
  pexa::Image2D* p1 = preferZone1_.Get();
  const float packMid = p1->y();
  pexa::Image2D* leftBtn = Img(zone, "shopView/left", {}, "left");
  Place(leftBtn, Centre(10 + leftBtn->width() / 2, packMid));
  leftBtn_ = leftBtn;
  leftBtn->AddClickFun([self] {
    if (ShopView* v = self.Get()) v->OnLeft();
  });
  pexa::Image2D* rightBtn = Img(zone, "shopView/right", {}, "right");
  Place(rightBtn, Centre(W - 10 - rightBtn->width() / 2, packMid));
  rightBtn_ = rightBtn;
  rightBtn->AddClickFun([self] {
    if (ShopView* v = self.Get()) v->OnRight();
  });
  // The packs are placed by their middle, so half a height leads to their lower edge, where the
  // next section starts after a gap.
  y = packMid + p1->height() / 2 + 20;

  pexa::Image2D* title2 = Img(zone, "shopView/title2", {}, "title2");
  title2->RatioSetWidth(W, false);
  title2->pos(0, y);
  y += title2->height() + 20;
  for (bool normal : {true, false}) {
    const std::string chestPic = normal ? "normalChest" : "niceChest";
    pexa::Image2D* chest = Img(zone, kFolder + chestPic, {}, chestPic);
    chest->MiddlePivot();
    chest->pos(normal ? W / 2 - 20 - chest->width() / 2 : W / 2 + 20 + chest->width() / 2, y + chest->height() / 2);
    const float cw = chest->width(), ch = chest->height();
    const std::string iconPic = normal ? "normalChestIcon" : "niceChestIcon";
    pexa::Image2D* icon = Img(chest, kFolder + iconPic, {}, iconPic);
    icon->RatioSetWidth(cw - 70, true);
    icon->pos(cw / 2, ch / 2 - (normal ? 20 : 10));
    pexa::Image2D* what = Img(chest, "shopView/what", {}, "what");
    what->pos(244, 40);
    what->AddClickFun([normal] {
      if (normal)
        pexa::Stage::AddViewCom<NormalChestTipsView>();
      else
        pexa::Stage::AddViewCom<NiceChestTipsView>();
    });
    if (normal) {
      pexa::Image2D* price = Img(chest, "shopView/diamondBg", Bottom(cw / 2, ch - 10), "diamondBg");
      Txt(price, TextStyle::Outlined(30), std::to_string(ShopRules::kNormalChestPrice), Left(121, 34));
      normalChest_ = chest;
      chest->AddClickFun([self] {
        if (ShopView* v = self.Get()) v->OnNormalChest();
      });
    } else {
      niceChest_ = chest;
      chest->AddClickFun([self] {
        if (ShopView* v = self.Get()) v->OnNiceChest();
      });
    }
  }
  // Needs niceChest_, which the loop has just set; before that it would return without drawing a
  // button.
  FreshNiceChestBtn();
  y += normalChest_->height() + 20;

  pexa::Image2D* title3 = Img(zone, "shopView/title3", {}, "title3");
  title3->RatioSetWidth(W, false);
  title3->pos(0, y);
  pexa::Image2D* timeBg = Img(title3, "shopView/timeBg", Right(W - 20, title3->height() / 2), "timeBg");
  // Starts empty; Refresh writes the time left.
  pexa::Text2D* count = Txt(timeBg, TextStyle::Outlined(25), "", Centre(0, 0));
  count->pos(104, 21);
  countDownTxt_ = count;
  y += title3->height() + 20;
  for (int i = 0; i < 3; ++i) {
    pexa::Image2D* slot = Img(zone, "shopView/dailyBg", {}, "dailyBg");
    slot->MiddlePivot();
    const float w = slot->width();
    // The factor i - 1 runs -1, 0, 1, which centres the middle slot. With slots 200 wide the
    // centres lie 230 apart, leaving gaps of 30.
    slot->pos(W / 2 + (i - 1) * (w + 30), y + slot->height() / 2);
    slot->AddClickFun([self, i] {
      if (ShopView* v = self.Get()) v->OnDaily(i);
    });
    dailyBgList_.push_back(engine::Ref<pexa::Image2D>(slot));
  }
  // `y` is now the top of the daily slots, so one slot's height and the margin complete the
  // content. The height is set before Slide is called.
  zone->height(y + DailySlot(0)->height() + zoneOffset);
  area.Slide();

  FreshPreferItem(true);
  FreshPreferItem(false);
  // Comes before the drawing so that the slots show the current offers. The result does not matter
  // here, as the slots are drawn in either case.
  ShopRules::FreshDailyCheck();
  FreshDailyReward();
  ScreenHooks::AddCoinDiamondZone(this);
  root->mouseEnable(true);
  sdk::ShowInsert();
}

void ShopView::Refresh() {
  // The slots are rebuilt only when the check reports a change, while the countdown text is
  // written on every call.
  if (ShopRules::FreshDailyCheck()) FreshDailyReward();
  SetText(countDownTxt_.Get(), pexa::Timer::CountDownGetStr(ShopRules::NextDailyRerollTime()));
}

void ShopView::OnLeft() {
  // Steps back one pack and wraps from 1 to the last. Both places depend on this index, so both
  // are redrawn.
  curPreferIndex = curPreferIndex - 1 < 1 ? ShopRules::kPreferCount : curPreferIndex - 1;
  FreshPreferItem(true);
  FreshPreferItem(false);
}

void ShopView::OnRight() {
  curPreferIndex = curPreferIndex + 1 > ShopRules::kPreferCount ? 1 : curPreferIndex + 1;
  FreshPreferItem(true);
  FreshPreferItem(false);
}

// Rebuilds one place from scratch: picture, button, amounts, state mark and click handler. Calling
// it again is harmless, since everything hangs on the pack node that Replace destroys.
void ShopView::FreshPreferItem(bool isLeftPreferZone) {
  pexa::Image2D* zone = dragZone_.Get();
  if (!zone) return;
  const int32_t k = PackOf(isLeftPreferZone);
  const auto& s = allGlobal::storage;
  engine::Ref<pexa::Image2D>& slot = isLeftPreferZone ? preferZone1_ : preferZone2_;
  const std::string packPic = "c" + std::to_string(k);
  pexa::Image2D* pack = Replace(slot, Img(nullptr, kFolder + packPic, {}, packPic), zone);
  const float w = pack->width(), h = pack->height();

  const std::string btnPic = k == 1 ? "videoBtn" : "videoTimeBtn";
  pexa::Image2D* btn = Img(pack, kFolder + btnPic, Bottom(w / 2, h - 10), btnPic);
  if (k != 1) {
    pexa::Text2D* t =
        Txt(btn, TextStyle::Outlined(30),
            std::to_string(s.perferVideoTime[k - 1]) + "/" + std::to_string(ShopRules::preferNeedVideoTime()[k - 1]),
            Centre(0, 0));
    t->pos(236, 30);
  }
  Txt(pack, TextStyle::Outlined(20), Util::ConvertNumStr(static_cast<float>(ShopRules::leftPreferPropArr()[k - 1].num)),
      Centre(183, 128));
  Txt(pack, TextStyle::Outlined(20),
      Util::ConvertNumStr(static_cast<float>(ShopRules::rightPreferPropArr()[k - 1].num)), Centre(262, 128));
  // A locked pack shows only the lock, even if its reward is marked as taken.
  if (!ShopRules::IsPreferUnlocked(k)) {
    Img(pack, "shopView/lockBg", Centre(w / 2, h / 2), "lockBg");
  } else if (s.perferRewardHasGet[k - 1]) {
    Img(pack, "shopView/preferSellOut", Centre(w / 2, h / 2), "preferSellOut");
  }
  Img(pack, "shopView/preferential", Centre(20, 20), "preferential");
  // The arrows stay above the packs they overlap.
  for (pexa::Image2D* a : {leftBtn_.Get(), rightBtn_.Get()})
    if (a && a->gameobject()) a->gameobject()->transform().SetAsLastSibling();
  // The pack node is new each time, so a pack that cannot be pressed simply gets no handler.
  if (ShopRules::CanPressPrefer(k)) {
    engine::Ref<ShopView> self(this);
    pack->AddClickFun([self, isLeftPreferZone] {
      if (ShopView* v = self.Get()) v->OnPrefer(isLeftPreferZone);
    });
  }
}

void ShopView::OnPrefer(bool isLeftPreferZone) {
  const int32_t k = PackOf(isLeftPreferZone);
  // Asked again at the press, because the state may have changed since the pack was drawn.
  if (!ShopRules::CanPressPrefer(k)) return;
  engine::Ref<ShopView> self(this);
  ShopRules::PressPrefer(k, [self](const PreferResult& r) {
    // The shop may have closed before the result arrives, so the view is looked up again.
    ShopView* v = self.Get();
    if (!v) return;
    v->FreshPreferItem(true);
    v->FreshPreferItem(false);
    if (!r.rewards.empty())
      ScreenHooks::OpenPropGet(r.rewards, [self] {
        if (ShopView* s = self.Get()) s->FreshNiceChestBtn();
      });
  });
}

void ShopView::FreshNiceChestBtn() {
  pexa::Image2D* chest = niceChest_.Get();
  if (!chest) return;
  const int32_t keys = allGlobal::storage.keyNum;
  const std::string btnPic = keys > 0 ? "keyBg" : "chestVideoBtn";
  pexa::Image2D* btn = Img(nullptr, kFolder + btnPic, {}, btnPic);
  // The first button has no predecessor to copy a place from and is put at the chest's bottom;
  // later ones take that place over in Replace.
  if (niceChestBtn_.Empty()) {
    chest->AddChild(btn);
    Place(btn, Bottom(chest->width() / 2, chest->height() - 10));
    niceChestBtn_ = btn;
  } else {
    Replace(niceChestBtn_, btn, chest);
  }
  if (keys > 0) {
    // Keys owned over keys needed: three keys read "3/1".
    Txt(btn, TextStyle::Outlined(30), std::to_string(keys) + "/1", Left(122, 31));
    pexa::Image2D* tips = Img(btn, "mainView/tips", Centre(253, 0), "tips");
    // The mark hangs on the button, so replacing the button removes it and its pulse ends by
    // itself.
    Pulse(tips);
  }
}

// A paid chest and its item reach the file in one write (see ChestViewBase::Grant).
void ShopView::OnNormalChest() {
  pexa::SaveBatch batch;
  // Payment comes first; without enough diamonds no chest is opened and the player is sent to the
  // diamond popup.
  if (ShopRules::PayNormalChest() == ChestPay::needDiamond) {
    ScreenHooks::OpenDiamondGet();
    return;
  }
  ChestViewBase::OpenPaid<NormalChestView>();
}

void ShopView::OnNiceChest() {
  {
    // The inner block ends this batch before the video starts, so saving is not held back while an
    // ad plays. With a key the chest opens inside it, and the button is redrawn with the new key
    // count.
    pexa::SaveBatch batch;
    if (ShopRules::PayNiceChest() == ChestPay::opened) {
      ChestViewBase::OpenPaid<NiceChestView>();
      FreshNiceChestBtn();
      return;
    }
  }
  // The callback captures no view, so the chest can open even if the shop has closed meanwhile. It
  // runs later and therefore needs a batch of its own.
  sdk::ShowVideo([] {
    pexa::SaveBatch batch;
    ChestViewBase::OpenPaid<NiceChestView>();
  });
}

void ShopView::FreshDailyReward() {
  const auto& s = allGlobal::storage;
  for (int i = 0; i < static_cast<int>(dailyBgList_.size()); ++i) {
    pexa::Image2D* slot = dailyBgList_[i].Get();
    if (!slot) continue;
    // Only the contents go. The slot itself stays, and with it the click handler that Build
    // attached.
    DestroyChildren(slot);
    const float w = slot->width(), h = slot->height();
    const DailyCfgRow* row = DailyCfg::GetRow(s.dailyRewardArr[i]);
    // An offer whose id has no row leaves its slot blank.
    if (!row) continue;
    const std::string& remark = s.dailyRewardRemark[i];
    std::string name;
    if (row->itemType == DailyItemType::scroll) {
      // For a scroll the remark holds the slot number as text; an empty remark, or one that is no
      // number, gives 0.
      int32_t t = remark.empty() ? 0 : std::atoi(remark.c_str());
      name = FormatText("shop.scroll", {EquipmentMgr::SlotName(t)});
      pexa::Image2D* tile = EquipmentTile::PropTile(EquipmentTile::ScrollPicture(t), 120, "", 50, slot);
      tile->pos(w / 2, h / 2);
      Txt(tile, TextStyle::Outlined(25), std::to_string(row->num),
          BottomLeft(tile->width() / 2 + 5, tile->height() - 4));
    } else if (row->itemType == DailyItemType::diamond) {
      name = Text("shop.diamond");
      pexa::Image2D* tile = Img(slot, "equipmentView/epic", {}, "epic");
      tile->RatioSetHeight(120, true);
      tile->pos(w / 2, h / 2);
      pexa::Image2D* d = Img(tile, "equipmentView/diamond", {}, "diamond");
      d->RatioSetWidth(tile->width() / 2.3f, true);
      d->pos(tile->width() / 2, tile->height() / 2 - 2);
      Txt(tile, TextStyle::Outlined(25), std::to_string(row->num),
          BottomLeft(tile->width() / 2 + 5, tile->height() - 4));
    } else {
      // For equipment the remark is the item's id. An unknown id gives no tile and an empty name,
      // but the price is still drawn.
      const EquipmentCfgRow* cfg = EquipmentMgr::HasEquipment(remark) ? EquipmentMgr::GetEquipmentCfgData(remark) : nullptr;
      name = cfg ? Text(cfg->name) : "";
      if (cfg) EquipmentTile::Create(remark, 120, 0, 1, slot).frame->pos(w / 2, h / 2);
    }
    Txt(slot, TextStyle::Outlined(30), name, Centre(w / 2, 33));
    // Any price type other than diamond is shown as coins.
    const bool diamondPrice = row->priceType == DailyItemType::diamond;
    const std::string tagPic = diamondPrice ? "dailyDiamondBg" : "dailyCoinBg";
    pexa::Image2D* tag = Img(slot, kFolder + tagPic, Bottom(w / 2, h - 8), tagPic);
    Txt(tag, TextStyle::Outlined(28), Util::ConvertNumStr(static_cast<float>(row->price)),
        Left(diamondPrice ? 93 : 84, 26));
    if (s.dailyHasGetArr[i]) {
      Img(slot, "shopView/sellOut", Centre(w / 2, h / 2), "sellOut");
      slot->mouseEnable(false);
    } else {
      // Slots are reused for the next offers, so one that was sold out has to be made clickable
      // again.
      slot->mouseEnable(true);
    }
  }
}

void ShopView::OnDaily(int index) {
  // The range is tested first, so the array is not read with a bad index.
  if (index < 0 || index >= 3 || allGlobal::storage.dailyHasGetArr[index]) return;  // sold out until tomorrow
  pexa::SaveBatch batch;  // the price and the reward the popup grants are one change
  DailyBuyResult r = ShopRules::BuyDailyOffer(index);
  if (r.outcome == DailyBuyOutcome::needDiamond) ScreenHooks::OpenDiamondGet();
  if (r.outcome == DailyBuyOutcome::needCoin) ScreenHooks::OpenCoinGet();
  // Redrawn whatever the outcome, and before the reward popup opens, so a bought offer already
  // shows as sold out behind it.
  FreshDailyReward();
  if (r.outcome == DailyBuyOutcome::bought) ScreenHooks::OpenPropGet(r.rewards);
}

}  // namespace game
