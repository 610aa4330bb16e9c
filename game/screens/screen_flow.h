#pragma once
// Where a screen can send the game: a run of a level, or back to the menu. The flow's shell
// implements it; screens (and the built-in player) reach it here and never include the flow.
#include <cstdint>

#include "engine/core/component.h"

namespace game {

class ScreenFlow {
 public:
  virtual ~ScreenFlow() = default;
  virtual void GameBegin(int32_t gameLevel) = 0;
  virtual void EnterMainView() = 0;
  // The stamina cap the menu shows and the stamina offer fills to.
  virtual int32_t maxPhyNum() const = 0;

  // The shell's flow while its component lives; null before boot and after it is gone.
  static ScreenFlow* Get();
  // Called by the shell when it wakes; `owner` is the shell's component.
  static void Set(const engine::Component* owner, ScreenFlow* flow);
  static void Reset();
};

}  // namespace game
