/*
 * Shows one item over a shine and passes control on through closeFun when the button is pressed.
 * The item, its caption and the button are all placed from the shine, so moving it moves them too.
 */
#include "game/screens/equipment_present_view.h"

#include "framework/stage.h"
#include "game/screens/equipment_tile.h"
#include "game/screens/screen_kit.h"
#include "game/screens/item_caption.h"

namespace game {

void EquipmentPresentView::Build(pexa::Image2D& rootRef) {
  pexa::Image2D* root = &rootRef;
  const float W = pexa::Stage::width();
  const float H = pexa::Stage::height();
  Stretch(Img(root, "shopView/chestBg", {}, "chestBg"));
  // The shine's frame callback is bound to the shine, so it ends with the screen.
  pexa::Image2D* shine = Shine(root, "shopView/", Centre(W / 2, H * 0.4f));
  shine_ = shine;
  EquipmentTile::Create(presentEquipmentStr, 200, 25, -1, root).frame->pos(shine->x(), shine->y());
  AddItemCaption(root, presentEquipmentStr, shine->x(), shine->y() + 145);
  pexa::Image2D* sure = Img(root, "shopView/sureBtn", Centre(W / 2, shine->y() + shine->height() / 2 + 100), "sureBtn");
  engine::Ref<EquipmentPresentView> self(this);
  sure->AddClickFun([self] {
    if (EquipmentPresentView* v = self.Get()) v->OnSure();
  });
  sureBtn_ = sure;
  root->mouseEnable(true);
}

void EquipmentPresentView::OnSure() {
  // Taken out of the view first, so the callback outlives Close and a second press finds nothing
  // to run. The explicit reset is needed because a moved-from std::function has no guaranteed
  // state.
  std::function<void()> then = std::move(closeFun);
  closeFun = nullptr;
  Close();
  if (then) then();
}

}  // namespace game
