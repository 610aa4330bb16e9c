/*
 * Builds the popup of one owned item and carries out its buttons. Build lays out the parts from
 * equipmentStr, leaves the changing texts provisional and keeps references to them; RefreshTexts
 * fills them at the end of Build and again after a successful upgrade. Closing and wearing lead
 * back to the equipment page through globalSc::equipmentView, which is checked for null because
 * the page may be gone.
 */
#include "game/screens/equipment_detail.h"

#include "engine/core/game_object.h"
#include "framework/stage.h"
#include "game/common/util.h"
#include "game/progression/equipment_mgr.h"
#include "game/screens/equipment_tile.h"
#include "game/screens/screen_kit.h"
#include "game/screens/equipment_view.h"
#include "game/screens/resolve_view.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "game/common/text_table.h"

namespace game {

namespace {
constexpr const char* kFolder = "equipmentView/";

bool IsAtkItem(const EquipmentCfgRow* row) { return row && row->atk > 0; }

// The bonus counts levels above the first: a base of 20 with levelAdd 3 at level 4 reads "20
// (+9)", and level 1 reads "+0". An item without a config row gives an empty text.
std::string PropText(const std::string& equipmentStr) {
  const EquipmentCfgRow* row = EquipmentMgr::GetEquipmentCfgData(equipmentStr);
  if (!row) return "";
  int32_t level = EquipmentMgr::GetEquipmentLevel(equipmentStr);
  int32_t base = IsAtkItem(row) ? row->atk : row->hp;
  return std::to_string(base) + " (" + pexa::Text2D::GetColorStr("#00FF00", "+" + std::to_string(row->levelAdd * (level - 1))) + ")";
}
}  // namespace

// Has to run before Build, which reads equipmentStr for nearly everything it places.
void EquipmentDetail::Init(const std::string& inEquipStr, const engine::Vec2& inImgPos) {
  equipmentStr = inEquipStr;
  imgPos = inImgPos;
}

void EquipmentDetail::Build(pexa::Image2D& rootRef) {
  pexa::Image2D* root = &rootRef;
  // Tells OnDestroy that ShowBigNative was called, so a popup destroyed before Build does not send
  // an unmatched hide.
  started_ = true;
  sdk::ShowBigNative();
  const float W = pexa::Stage::width();
  const float H = pexa::Stage::height();
  engine::Ref<EquipmentDetail> self(this);

  // A press on the dimmed stage around the panel closes the popup.
  root->AddClickFun([self] {
    if (EquipmentDetail* d = self.Get()) d->CloseAndShowPage();
  });

  pexa::Image2D* panel = Img(root, "equipmentView/detailZone", Centre(W / 2, H / 2), "detailZone");
  panel->AddClickFun([] {});  // presses on the panel do not close it
  const float pw = panel->width();

  const std::string tagPic = EquipmentMgr::GetEquipmentQua(equipmentStr) + "Tag";
  Img(panel, kFolder + tagPic, Centre(pw / 2, 0), tagPic);

  const EquipmentCfgRow* row = EquipmentMgr::GetEquipmentCfgData(equipmentStr);
  pexa::Text2D* name = Txt(panel, TextStyle::Outlined(35), row ? Text(row->name) : "", Centre(0, 0));
  name->pos(pw / 2, 90);

  ItemTile tile = EquipmentTile::CreateByWidth(equipmentStr, 125, 25, -1, panel);
  tile.frame->pos(102, 165);
  // Kept so that an upgrade changes the level on the tile as well as the one in the panel.
  iconLevelTxt_ = tile.levelTxt;

  pexa::Text2D* level = Txt(panel, TextStyle{}.Size(32).Color("#925b1c").Bold(), "", Left(212, 162));
  levelTxt_ = level;
  // The stat icon below is placed from this text's height, so the text needs some content before
  // that is read.
  level->text("Lv.0/0");

  const std::string iconPic = IsAtkItem(row) ? "atkIcon" : "hpIcon";
  pexa::Image2D* icon = Img(panel, kFolder + iconPic, TopLeft(212, 162 + level->height() / 2 + 15), iconPic);
  // The icon is placed by its top edge, so half its height is added to find the middle line shared
  // by the stat text and the resolve button.
  const float iconMidY = icon->y() + icon->height() / 2;
  pexa::Text2D* prop = Txt(panel, TextStyle{}.Size(32).Outline(1), "", Left(icon->x() + icon->width() + 10, iconMidY));
  propTxt_ = prop;

  pexa::Image2D* resolve = Img(panel, "equipmentView/resolve", Left(435, iconMidY), "resolve");
  // The popup stays open here; ResolveView is given the popup itself along with the item id.
  resolve->AddClickFun([self] {
    EquipmentDetail* d = self.Get();
    if (!d) return;
    ResolveView* v = pexa::Stage::AddViewCom<ResolveView>();
    if (v) v->Init(d->equipmentStr, d);
    sdk::SendEvent("resolved");
  });
  resolveBtn_ = resolve;

  const int32_t t = EquipmentMgr::GetEquipmentTypeId(equipmentStr);
  pexa::Image2D* scroll = EquipmentTile::PropTile(EquipmentTile::ScrollPicture(t), 80, "", 30, panel);
  scroll->pos(87, 622);
  Txt(panel, TextStyle::Outlined(30), FormatText("detail.scroll", {EquipmentMgr::SlotName(EquipmentMgr::GetEquipmentTypeId(equipmentStr))}),
      Left(87 + scroll->width() / 2 + 15, 622));
  pexa::Text2D* consume = Txt(panel, TextStyle::Outlined(30), "", Right(522, 622));
  consumeTxt_ = consume;

  // Read here only to choose the button's picture; OnWear asks again when pressed.
  const bool worn = EquipmentMgr::IsPlayerEquip(equipmentStr);
  const std::string wearPic = worn ? "unEquipBtn" : "equipBtn";
  pexa::Image2D* wear = Img(panel, kFolder + wearPic, {}, wearPic);
  // The two buttons mirror each other about the panel's middle, 20 away from it on each side. In a
  // panel 600 wide, a button 200 wide is centred at 180 and ends at 280.
  Place(wear, Centre(pw / 2 - 20 - wear->width() / 2, 730));
  wear->AddClickFun([self] {
    if (EquipmentDetail* d = self.Get()) d->OnWear();
  });
  pexa::Image2D* upgrade = Img(panel, "equipmentView/upgradeBtn", {}, "upgradeBtn");
  Place(upgrade, Centre(pw / 2 + 20 + upgrade->width() / 2, 730));
  pexa::Text2D* cost = Txt(upgrade, TextStyle::Outlined(25), "", Left(137, 64));
  coinNeed_ = cost;
  upgrade->AddClickFun([self] {
    if (EquipmentDetail* d = self.Get()) d->OnUpgrade();
  });

  RefreshTexts();
}

void EquipmentDetail::OnDestroy() {
  if (started_) sdk::HideBigNative();
}

// Rereads every value from EquipmentMgr instead of adjusting the shown ones, so it can be called
// after any change to the item.
void EquipmentDetail::RefreshTexts() {
  const int32_t level = EquipmentMgr::GetEquipmentLevel(equipmentStr);
  if (pexa::Text2D* t = levelTxt_.Get())
    t->text("Lv." + std::to_string(level) + "/" + std::to_string(EquipmentMgr::GetMaxLevel(equipmentStr)));
  if (pexa::Text2D* t = propTxt_.Get()) t->text(PropText(equipmentStr));
  if (pexa::Text2D* t = iconLevelTxt_.Get()) t->text("Lv." + std::to_string(level));
  const int32_t have = EquipmentMgr::GetCurrentScrollNum(equipmentStr);
  const int32_t need = EquipmentMgr::GetUpgradeNeedScrollNum(equipmentStr);
  if (pexa::Text2D* t = consumeTxt_.Get()) {
    t->text(FormatText("detail.cost", {std::to_string(have), std::to_string(need)}));
    // Having exactly the needed number counts as enough: 3 of 3 is green, 2 of 3 is red.
    t->color(have < need ? "#FF0000" : "#00FF00");
  }
  if (pexa::Text2D* t = coinNeed_.Get()) t->text(Util::ConvertNumStr(EquipmentMgr::GetUpgradeNeedCoinNum(equipmentStr)));
  // An item still at level 1 gets no resolve button; it appears with the first upgrade.
  if (pexa::Image2D* b = resolveBtn_.Get()) b->visible(level > 1);
}

// The page hid its model when it opened this popup, so every way back has to show it again.
void EquipmentDetail::CloseAndShowPage() {
  Close();
  if (EquipmentView* v = globalSc::equipmentView.Get()) {
    v->FreshEquipmentZone();
    v->ShowPlayer();
  }
}

void EquipmentDetail::OnWear() {
  const bool worn = EquipmentMgr::IsPlayerEquip(equipmentStr);
  // equipmentStr and imgPos are still read below, so this relies on Close not freeing the popup at
  // once.
  Close();
  EquipmentView* v = globalSc::equipmentView.Get();
  if (worn) {
    // Taking off goes by slot type, not by item id. No tile flies in this case, so the page is
    // rebuilt straight away.
    EquipmentMgr::TakeOffEquipment(EquipmentMgr::GetEquipmentTypeId(equipmentStr));
    if (v) {
      v->FreshEquipmentZone();
      v->ShowPlayer();
    }
    return;
  }
  // The change is stored before the animation starts. The page is not rebuilt here because
  // EquipEquipment does that when the flying tile lands; rebuilding now would show the item in its
  // slot too early.
  EquipmentMgr::WearEquipment(equipmentStr);
  if (v) {
    v->EquipEquipment(imgPos, equipmentStr);
    v->ShowPlayer();
  }
}

void EquipmentDetail::OnUpgrade() {
  EquipmentRuleResult r = EquipmentMgr::UpgradeEquipment(equipmentStr);
  // A refusal changes nothing on the popup. Its tip is a text key, and an empty one means failing
  // without a message.
  if (!r.ok) {
    if (!r.tip.empty()) ShowTip(Text(r.tip));
    return;
  }
  RefreshTexts();
}

}  // namespace game
