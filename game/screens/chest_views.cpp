/*
 * Runs the chest-opening screens and the two odds panels. Build lays out the shine, the 3D chest
 * and two hidden buttons, then schedules Reveal, which swaps the chest for the item's tile and
 * shows the buttons. The item is settled by Grant, which OpenPaid calls as soon as the screen is
 * added, so Reveal then only displays it. Both button handlers ignore presses until revealed_ is
 * set, and the second one can replace the screen with a new one of the same type.
 */
#include "game/screens/chest_views.h"

#include "engine/core/game_object.h"
#include "framework/storage.h"
#include "framework/bound_calls.h"
#include "framework/timer.h"
#include "game/progression/shop_rules.h"
#include "game/screens/equipment_tile.h"
#include "game/screens/screen_kit.h"
#include "game/screens/screen_model.h"
#include "game/screens/item_caption.h"
#include "game/screens/screen_hooks.h"
#include "game/screens/shop_view.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "game/common/resource_mgr.h"
#include "game/common/unshown_texts.h"
#include "game/common/text_table.h"

namespace game {

namespace {
constexpr const char* kFolder = "shopView/";
constexpr float kChestDistance = 12;  // world units in front of the camera

}  // namespace

void ChestViewBase::Build(pexa::Image2D& rootRef) {
  pexa::Image2D* root = &rootRef;
  started_ = true;
  root->mouseEnable(true);
  sdk::ShowBigNative();
  const float W = pexa::Stage::width();
  const float H = pexa::Stage::height();
  // The click handlers find the screen through this Ref and do nothing when Get() gives null,
  // rather than relying on a raw this.
  engine::Ref<ChestViewBase> self(this);

  Stretch(Img(root, "shopView/chestBg", {}, "chestBg"));
  pexa::Image2D* shine = Shine(root, kFolder, Centre(W / 2, H * 0.4f));
  shine_ = shine;

  engine::GameObject* chest = ScreenModel((IsNice() ? ResourceMgr::niceChestPref : ResourceMgr::normalChestPref).Get());
  if (chest) {
    chest->SetName(IsNice() ? "NiceChest" : "NormalChest");
    chest->transform().SetLocalPosition(engine::Vec3(0, 0.88f, 0));
    chest->transform().SetLocalScale(engine::Vec3(2));
    chest_ = chest;
    PlaceChest();
  }

  PlaceChest();
  const float btnY = shine->y() + shine->height() / 2 + 100;
  pexa::Image2D* sure = Img(root, "shopView/sureBtn", {}, "sureBtn");
  // Each button's centre is 20 plus half its own width from the middle, which leaves a gap of 40
  // between them whatever their pictures measure.
  Place(sure, Centre(W / 2 - 20 - sure->width() / 2, btnY));
  sure->AddClickFun([self] {
    if (ChestViewBase* v = self.Get()) v->OnSure();
  });
  sureBtn_ = sure;
  const std::string secondPic = SecondPicture();
  pexa::Image2D* second = Img(root, kFolder + secondPic, {}, secondPic);
  Place(second, Centre(W / 2 + 20 + second->width() / 2, btnY));
  BuildSecondButton(second);
  second->AddClickFun([self] {
    if (ChestViewBase* v = self.Get()) v->OnSecond();
  });
  secondBtn_ = second;
  // Hidden until Reveal, which also sets the alpha back to 1.
  for (pexa::Image2D* b : {sure, second}) {
    b->alpha(0.5f);
    b->visible(false);
  }

  // At 60 frames a second the 120 frames last two seconds.
  pexa::BindTo(this, root->gameobject()).FrameOnce(kRevealFrames, [](ChestViewBase& v) { v.Reveal(); });
}

void ChestViewBase::Refresh() { PlaceChest(); }

// Under the shine's centre, facing the camera.
void ChestViewBase::PlaceChest() {
  pexa::Image2D* shine = shine_.Get();
  engine::GameObject* chest = chest_.Get();
  // The chest is gone once Reveal has run, so a later Refresh ends here.
  if (!shine || !chest) return;
  PlaceOnCameraRay(chest, shine->posVec() + engine::Vec2(0, 40), kChestDistance, 25);
}

void ChestViewBase::Grant() {
  // OpenPaid grants at once and Reveal calls this again 120 frames later; without the flag a paid
  // chest would be rolled twice. A screen added without OpenPaid gets its item from the call in
  // Reveal.
  if (granted_) return;
  granted_ = true;
  grantedStr_ = Open();
}

void ChestViewBase::Reveal() {
  pexa::Image2D* root = pr();
  if (!root || revealed_) return;
  revealed_ = true;
  Grant();
  // With an empty id there is no tile or caption, but the buttons still appear, so the player can
  // leave the screen.
  if (pexa::Image2D* shine = shine_.Get())
    if (!grantedStr_.empty()) {
      EquipmentTile::Create(grantedStr_, 200, 25, -1, root).frame->pos(shine->x(), shine->y());
      AddItemCaption(root, grantedStr_, shine->x(), shine->y() + 145);
    }
  if (engine::GameObject* c = chest_.Get()) engine::Destroy(c);
  for (pexa::Image2D* b : {sureBtn_.Get(), secondBtn_.Get()}) {
    if (!b) continue;
    b->visible(true);
    b->alpha(1);
  }
}

void ChestViewBase::OnDestroy() {
  // The model is built apart from the root, so it is destroyed here by hand when the screen closes
  // before Reveal has done it.
  if (engine::GameObject* c = chest_.Get()) engine::Destroy(c);
  // Pairs with ShowBigNative in Build; a screen that was never built must not hide it.
  if (started_) sdk::HideBigNative();
}

// Only a nice chest has a button in the shop to bring up to date, and only if the shop is there.
void ChestViewBase::OnSure() {
  if (!revealed_) return;
  Close();
  if (IsNice())
    if (ShopView* shop = globalSc::ShopView.Get()) shop->FreshNiceChestBtn();
}

// ---- normal chest

void NormalChestView::BuildSecondButton(pexa::Image2D* btn) {
  pexa::Text2D* t = Txt(btn, TextStyle::Outlined(30), std::to_string(ShopRules::kNormalChestPrice), Centre(0, 0));
  t->pos(124, 46);
}

std::string NormalChestView::Open() { return ShopRules::OpenNormalChest(); }

void NormalChestView::OnSecond() {
  if (!revealed_) return;
  // The batch spans both the payment and the Grant inside ReplaceBy, so the price and the item are
  // saved together.
  pexa::SaveBatch batch;
  // Too few diamonds leaves this screen open and brings up the diamond offer.
  if (ShopRules::PayNormalChest() == ChestPay::needDiamond) {
    ScreenHooks::OpenDiamondGet();
    return;
  }
  ReplaceBy<NormalChestView>();
}

// ---- nice chest

std::string NiceChestView::SecondPicture() const { return allGlobal::storage.keyNum > 0 ? "keyOpen" : "freeGetBtn"; }

void NiceChestView::BuildSecondButton(pexa::Image2D* btn) {
  // The same test as in SecondPicture, so the count is written only on the key picture. With 3
  // keys it reads "3/1".
  if (allGlobal::storage.keyNum <= 0) return;
  pexa::Text2D* t = Txt(btn, TextStyle::Outlined(30), std::to_string(allGlobal::storage.keyNum) + "/1", Centre(0, 0));
  t->pos(127, 46);
}

std::string NiceChestView::Open() { return ShopRules::OpenNiceChest(); }

void NiceChestView::OnSecond() {
  if (!revealed_) return;
  {
    // The inner scope ends this batch before the video is requested; the callback opens one of its
    // own for the next chest.
    pexa::SaveBatch batch;
    if (ShopRules::PayNiceChest() == ChestPay::opened) {
      ReplaceBy<NiceChestView>();
      return;
    }
  }
  sdk::SendEvent("reward", unshown::kRewardNiceChest);
  engine::Ref<NiceChestView> self(this);
  sdk::ShowVideo([self] {
    pexa::SaveBatch batch;
    if (NiceChestView* v = self.Get()) v->ReplaceBy<NiceChestView>();
  });
}

// ---- odds panels

void ChestTipsViewBase::Build(pexa::Image2D& rootRef) {
  pexa::Image2D* root = &rootRef;
  const float W = pexa::Stage::width();
  const float H = pexa::Stage::height();
  pexa::Image2D* panel = Img(root, "shopView/chestTipsZone", Centre(W / 2, H / 2), "chestTipsZone");
  const float pw = panel->width();
  std::vector<Row> rows = Rows();
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::string framePic = rows[i].quality;
    pexa::Image2D* frame = Img(panel, "equipmentView/" + framePic, {}, framePic);
    frame->RatioSetHeight(100, true);
    const float h = frame->height();
    // Rows are stacked by centre with a gap of 10. At a frame height of 100 they fall at 157, 267
    // and 377.
    const float y = 107 + h / 2 + i * (h + 10);
    frame->pos(93, y);
    Txt(panel, TextStyle::Outlined(30).Color(rows[i].color), rows[i].label, Centre(pw / 2, y));
    Txt(panel, TextStyle::Outlined(30).Color(rows[i].color), rows[i].percent, Centre(448, y));
  }
  engine::Ref<ChestTipsViewBase> self(this);
  root->AddClickFun([self] {
    if (ChestTipsViewBase* v = self.Get())
      v->Close();
  });
}

std::vector<ChestTipsViewBase::Row> NormalChestTipsView::Rows() const {
  // The percentages are fixed text and not read from ShopRules, so a change to the odds has to be
  // repeated here. Each panel's rows add up to 100.
  return {{"excellent", Text("chest.odds.excellent"), "30%", "#6fff45"},
          {"normal", Text("chest.odds.normal"), "70%", "#888888"}};
}

std::vector<ChestTipsViewBase::Row> NiceChestTipsView::Rows() const {
  return {{"rare", Text("chest.odds.rare"), "20%", "#5eaaff"},
          {"excellent", Text("chest.odds.excellent"), "40%", "#6fff45"},
          {"normal", Text("chest.odds.normal"), "40%", "#888888"}};
}

}  // namespace game
