/*
 * Lays out a confirmation panel for one item, its scroll refund and its coin refund, then waits
 * for a click. Init has to run before Build, because Build reads equipmentStr for the tile, the
 * scroll type and both amounts. The button leads to OnResolve, which resolves the item, closes
 * both popups and redraws the equipment screen if one is open. A click on the root only closes
 * this popup.
 */
#include "game/screens/resolve_view.h"

#include "framework/stage.h"
#include "game/common/util.h"
#include "game/progression/equipment_mgr.h"
#include "game/screens/equipment_detail.h"
#include "game/screens/equipment_tile.h"
#include "game/screens/screen_kit.h"
#include "game/screens/equipment_view.h"
#include "game/level/global_sc.h"

namespace game {

namespace {
constexpr const char* kFolder = "equipmentView/";
}

void ResolveView::Init(const std::string& inEquipStr, EquipmentDetail* inDetailSc) {
  equipmentStr = inEquipStr;
  detailSc_ = inDetailSc;
}

void ResolveView::Build(pexa::Image2D& rootRef) {
  pexa::Image2D* root = &rootRef;
  const float W = pexa::Stage::width();
  const float H = pexa::Stage::height();
  engine::Ref<ResolveView> self(this);

  pexa::Image2D* panel = Img(root, "equipmentView/resolveZone", Centre(W / 2, H / 2), "resolveZone");
  const float pw = panel->width();

  // The frame and picture only: the level does not matter once it is resolved.
  ItemTile tile = EquipmentTile::CreateByWidth(equipmentStr, 125, 0, -1, panel);
  tile.frame->pos(pw / 2, 181);

  const int32_t t = EquipmentMgr::GetEquipmentTypeId(equipmentStr);
  pexa::Image2D* scroll = EquipmentTile::PropTile(EquipmentTile::ScrollPicture(t), 120,
                                                  std::to_string(EquipmentMgr::GetResolveScrollNum(equipmentStr)), 50, panel);
  // Half of each tile's own width is added to the 15, so with centred pivots the two tiles keep a
  // 30 unit gap around the panel's middle however wide their amounts are.
  scroll->pos(pw / 2 - 15 - scroll->width() / 2, 420);
  pexa::Image2D* coin = EquipmentTile::PropTile("coin", 120,
                                                Util::ConvertNumStr(EquipmentMgr::GetResolveCoinNum(equipmentStr)), 50, panel);
  coin->pos(pw / 2 + 15 + coin->width() / 2, 420);

  pexa::Image2D* btn = Img(panel, "equipmentView/resolveBtn", {}, "resolveBtn");
  btn->pos(188, 505);
  btn->AddClickFun([self] {
    if (ResolveView* v = self.Get()) v->OnResolve();
  });

  // A press anywhere else closes it without resolving.
  root->AddClickFun([self] {
    if (ResolveView* v = self.Get())
      v->Close();
  });
}

void ResolveView::OnResolve() {
  // Resolving comes first so that the redraw below reads the equipment as it is afterwards.
  EquipmentMgr::ResolveEquipment(equipmentStr);
  // Close destroys the root only at the end of the frame, so detailSc_ can still be read on the
  // next line.
  Close();
  if (EquipmentDetail* d = detailSc_.Get())
    d->Close();
  if (EquipmentView* v = globalSc::equipmentView.Get()) {
    v->FreshEquipmentZone();
    v->ShowPlayer();
  }
}

}  // namespace game
