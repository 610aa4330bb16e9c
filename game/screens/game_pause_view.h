#pragma once
// The pause screen: the buffs taken in this run on ten card slots, and the choice to go on or
// to give up (back to the menu with nothing paid).
#include "game/screens/run_screen.h"

namespace game {

class GamePauseView : public RunScreen {
 public:
  static constexpr int kSlots = 10;

  void OnDestroy() override;
  const char* TypeName() const override { return "GamePauseView"; }

  void EndGame();
  void Continue();

 protected:
  void Build(pexa::Image2D& root) override;

 private:
  void BuildCards(pexa::Image2D& root);
  bool leaving_ = false;
};

}  // namespace game
