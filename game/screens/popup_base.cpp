#include "game/screens/popup_base.h"

#include "framework/stage.h"
#include "game/screens/screen_kit.h"

namespace game {

namespace {

// The mask fills the root and the root takes the pointer; the mask itself is not hit-tested,
// so a click on it reaches the root's handler, if the popup gives it one.
pexa::Image2D* DimRoot(pexa::Image2D* root, std::string_view maskPath) {
  root->mouseEnable(true);
  pexa::Image2D* mask = Stretch(Img(root, maskPath));
  if (mask) mask->mouseEnable(false);
  return mask;
}

}  // namespace

pexa::Image2D* PopupLayer(pexa::Sprite2D* parent, std::string_view maskPath) {
  pexa::Image2D* root = pexa::Stage::CreateViewRoot(parent);
  if (!root) return nullptr;
  DimRoot(root, maskPath);
  return root;
}

void Popup::Frame(pexa::Image2D& root) { mask_ = DimRoot(&root, maskPath()); }

void Popup::CloseOnTap() {
  pexa::Image2D* root = pr();
  if (!root) return;
  engine::Ref<Popup> self(this);
  root->on(pexa::Event::click, [self] {
    if (Popup* p = self.Get()) p->Close();
  });
}

}  // namespace game
