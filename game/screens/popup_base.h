#pragma once
// Popups: a dimming mask over the whole stage and a root that catches the pointer, so nothing
// beneath can be clicked while the popup is open.
#include <string>
#include <string_view>

#include "game/screens/screen_base.h"

namespace game {

// The mask and pointer-catching root as plain nodes: a full-stage node under `parent` with
// `maskPath` stretched over it. For overlays that are not screen components.
pexa::Image2D* PopupLayer(pexa::Sprite2D* parent, std::string_view maskPath);

class Popup : public Screen {
 public:
  const char* TypeName() const override { return "Popup"; }

 protected:
  // The game's dimming picture; a popup with its own overrides it.
  virtual std::string maskPath() const { return "mainView/mask"; }
  // A click that no button takes closes the popup ("a click anywhere closes it").
  void CloseOnTap();
  pexa::Image2D* mask() const { return mask_.Get(); }

  void Frame(pexa::Image2D& root) override;

 private:
  engine::Ref<pexa::Image2D> mask_;
};

}  // namespace game
