#pragma once
// Keeps the character's sides on the screen while it steers sideways: a finger at the screen's
// edge aims 7 units beyond the point under it, which would carry the character out of sight.
#include "engine/core/game_object.h"

namespace game {

struct ScreenHold {
  // The lateral velocity vz cut to what keeps the character's collider bounds, projected by the
  // main camera, inside the screen's left and right edges after this physics step. A character
  // already past an edge may still move back in. Without a camera or a collider vz is kept.
  static float LateralSpeed(engine::GameObject* player, float vz);
};

}  // namespace game
