#pragma once
// STAND-IN for the in-run screens the player talks to, until the HUD and result screens land:
// the information layer that carries the life bar, numbers and signs (the HUD's root), the
// combo display, and the win and fail screens. The in-run screens issue replaces the bodies
// with GameView's root, GameView.PlayerAtkShowDoubleHit and the result screens.
#include <cstdint>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

struct RunViews {
  // The layer over the 3D scene for the player's bar, numbers and signs; null without a stage.
  static pexa::Sprite2D* InfoLayer();
  // After every hit the player deals.
  static void ShowDoubleHit(int32_t doubleHitTime);
  // The level was won (the save record is already written).
  static void ShowWin();
  // The player died without a rebirth.
  static void ShowFail();

  // What the stand-in was asked, for checks.
  static int32_t winCount;
  static int32_t failCount;
  static void Reset();
};

}  // namespace game
