#pragma once
// What the level run calls in the parts of the game that other floors build: the enemy core and
// the buff pickup. The run context holds one set per run (run_context.h), so leaving a run
// forgets them; each link starts with a default that keeps a run going on its own (the
// stand-ins of stand_ins.h, or nothing), and the owner of the real part sets it for the run:
// the flow, when a run begins (enemies), and the player, when it is created (the pickup).
#include <cstdint>
#include <functional>

#include "engine/core/game_object.h"

namespace game {

struct RunLinks {
  RunLinks();

  // Adds the behaviour EnemyBehavior_<behavior> to a fresh enemy copy; its start runs the
  // enemy's birth. Default: the stand-in enemy, which dies on its own.
  std::function<void(engine::GameObject* enemy, int32_t behavior)> addEnemyBehavior;
  // The enemy has finished rising out of the ground (`isBornEnd`). Default: always.
  std::function<bool(const engine::GameObject* enemy)> isBornEnd;
  // Adds the buff pickup's component (`BuffCore`) to the copy of the buff core model.
  // Default: the stand-in pickup, which takes the first buff at once.
  std::function<void(engine::GameObject* core)> addBuffCore;
};

}  // namespace game
