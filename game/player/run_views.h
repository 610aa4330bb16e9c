#pragma once
// The in-run screens as the player sees them: the information layer that carries the life bar,
// numbers and signs (GameView's root), the combo display (GameView.PlayerAtkShowDoubleHit), and
// the win and fail screens. The player's modules call RunViews; the screens floor implements
// RunScreens and the flow installs it, so the player never includes a screen.
#include <cstdint>
#include <memory>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

class RunScreens {
 public:
  virtual ~RunScreens() = default;
  // The HUD's root in a run, or null when no HUD is open.
  virtual pexa::Sprite2D* HudLayer() = 0;
  virtual void ShowDoubleHit(int32_t doubleHitTime) = 0;
  virtual void ShowWin() = 0;
  virtual void ShowFail() = 0;
  // The player lost hit points: the red flash at the screen's edge.
  virtual void ShowPlayerHurt() {}
};

struct RunViews {
  // The layer over the 3D scene for the player's bar, numbers and signs; null without a stage.
  static pexa::Sprite2D* InfoLayer();
  // After every hit the player deals.
  static void ShowDoubleHit(int32_t doubleHitTime);
  // The level was won (the save record is already written).
  static void ShowWin();
  // The player died without a rebirth.
  static void ShowFail();
  // The player lost hit points (once per hit that hurt).
  static void ShowPlayerHurt();

  // The game's screens, set for the run in progress by the flow when it begins; without them a
  // run shows nothing.
  static void SetScreens(std::shared_ptr<RunScreens> screens);

  // How often the run in progress asked for a result screen or was hurt, for checks.
  static int32_t WinCount();
  static int32_t FailCount();
  static int32_t HurtCount();
};

}  // namespace game
