#pragma once
// The in-run screens that hold the game still (buff choices, count-in, results, pause, hints)
// share one base, so the run can tell whether something already holds it: the pause button
// and a window that loses focus open the pause screen only over a running game.
#include "game/screens/screen_base.h"

namespace game {

class RunScreen : public Screen {
 public:
  const char* TypeName() const override { return "RunScreen"; }
  // Whether this screen holds the run still now (the count-in stops holding at "go").
  virtual bool holdsRun() const { return true; }

 protected:
  // The dark backdrop over the whole stage ("mainView/mask"), as the first child.
  static pexa::Image2D* Backdrop(pexa::Image2D& root);
  // The root takes every click, so nothing behind the screen can be touched.
  static void CatchPointer(pexa::Image2D& root);
};

struct RunHold {
  // A run exists: its controller and its player are alive.
  static bool InRun();
  // A screen that holds the run, or the world is frozen (time scale not 1).
  static bool IsHeld();
  // The player is running or fighting at time scale 1 with nothing holding the game.
  static bool CanPause();
  // Opens the pause screen when CanPause; true when it opened.
  static bool Pause();
  // The window lost focus or was minimised: pause a running game.
  static void OnWindowLeft();
};

}  // namespace game
