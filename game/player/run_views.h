#pragma once
// The in-run screens as the player sees them: the information layer that carries the life bar,
// numbers and signs (GameView's root), the combo display (GameView.PlayerAtkShowDoubleHit), and
// the win and fail screens. The player's modules call these; only this file knows the screens.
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

  // How often a result screen was asked for, for checks.
  static int32_t winCount;
  static int32_t failCount;
  static void Reset();
};

}  // namespace game
