#pragma once
// What the level run calls in the parts of the game that other floors build, registered once
// for the process: the enemy core and the buff pickup. Each link has a default that keeps a run
// going on its own (the stand-ins in stand_ins.h, or nothing); the owner of the real part sets
// the link when it registers its components, and ResetLinks restores the defaults. What a run
// reaches in its own player and HUD is in the run context (run_context.h), which ends with it.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/game_object.h"

namespace game {

struct RunLinks {
  // Adds the behaviour EnemyBehavior_<behavior> to a fresh enemy copy; its start runs the
  // enemy's birth. Default: the stand-in enemy, which dies on its own.
  static std::function<void(engine::GameObject* enemy, int32_t behavior)> addEnemyBehavior;
  // The enemy has finished rising out of the ground (`isBornEnd`). Default: always.
  static std::function<bool(const engine::GameObject* enemy)> isBornEnd;
  // Adds the buff pickup's component (`BuffCore`) to the copy of the buff core model.
  // Default: the stand-in pickup, which takes the first buff at once.
  static std::function<void(engine::GameObject* core)> addBuffCore;

  static void ResetLinks();
};

}  // namespace game
