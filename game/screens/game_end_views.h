#pragma once
// The two screens that end a run: victory at the finish line and defeat when the player dies
// without a rebirth. Both stop the game, pay the run's loot at once, and offer to pay it a
// second time through the optional video of the confirm button.
#include <array>
#include <cstdint>

#include "framework/stage.h"
#include "game/screens/run_payout.h"
#include "game/screens/run_screen.h"

namespace game {

class GameEndView : public RunScreen {
 public:
  void OnDestroy() override;
  const char* TypeName() const override { return "GameEndView"; }

  // Opens T unless a result screen is already there (a second death or a win after it).
  template <class T>
  static T* Open() {
    if (AnyOpen()) return nullptr;
    return pexa::Stage::AddViewCom<T>();
  }
  static bool AnyOpen();

  // The confirm button: the optional video, then the second payout or none, then leave.
  void OnSure();

  std::array<int32_t, 3> prizeNumArr{};  // coins, diamonds, experience

 protected:
  virtual bool isWin() const = 0;
  // After the confirm's outcome.
  virtual void Leave() = 0;
  void Build(pexa::Image2D& root) override;
 private:
  void BuildPanel(pexa::Image2D& root);
  void Answer(bool watched);

  RunLoot loot_;
  bool asked_ = false;     // the confirm was pressed; later presses do nothing
  bool answered_ = false;  // the video's outcome arrived
};

class GameWinView : public GameEndView {
 public:
  const char* TypeName() const override { return "GameWinView"; }

  // The first-levels equipment gifts: after the win screen closed, through two present
  // screens, then the menu.
  static void NoviceGiftCheck();

 protected:
  bool isWin() const override { return true; }
  void Leave() override;
};

class GameFailView : public GameEndView {
 public:
  const char* TypeName() const override { return "GameFailView"; }

 protected:
  bool isWin() const override { return false; }
  void Leave() override;
};

}  // namespace game
