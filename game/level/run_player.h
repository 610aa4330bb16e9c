#pragma once
// The running player's scene object as the level sees it: the run controller, the camera,
// the combat blocks and the pickups all follow it. The shell names it when a run begins.
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

class RunPlayer {
 public:
  // The player's nominal forward speed in units per second (the movement's `moveSpeed`).
  static constexpr float kMoveSpeed = 50.0f;

  static void Set(engine::GameObject* player);
  // Null outside a run or once the player object is gone.
  static engine::GameObject* Get();
  // The player's position, or the origin without a player.
  static engine::Vec3 Position();
  // The player's rotation, or facing +x without a player.
  static engine::Quat Rotation();
  // True for the player object and anything inside it (its colliders sit on children too).
  static bool Is(const engine::GameObject* obj);
  // The world drift: the running player's advance along +x in one physics step.
  static float Drift();
  static void Reset();
};

// The level run's static state back to a fresh game's: the player handle and the log of
// missing segments (the links and dump hooks belong to their owners' registrations).
void ResetLevelState();

}  // namespace game
