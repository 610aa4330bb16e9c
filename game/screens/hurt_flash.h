#pragma once
// The red glow at the screen's edge when the player is hurt: a picture over the whole HUD that
// appears at once and fades in 350 ms. One per HUD; a new hit restarts it.
#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

struct HurtFlash {
  static constexpr int32_t kFadeMs = 350;
  static constexpr float kPeakAlpha = 1.0f;
  static constexpr const char* kNodeName = "hurtEdge";

  // Shows the flash on the HUD's root `hud` (created on the first hit).
  static void Show(pexa::Image2D* hud);
};

}  // namespace game
