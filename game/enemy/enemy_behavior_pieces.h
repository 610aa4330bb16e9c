#pragma once
// Pieces that more than one behaviour fires.
#include <cstdint>

#include "game/enemy/enemy_behavior_registry.h"

namespace game {

// Forward, one side at 10 degrees, maybe the other side too (behaviour 2 and the Shade).
void TwinShot(EnemyBase& e, const BulletRef& pref);
// Strafe 90 frames across to z = +7 or -7, one shot every 5th frame (behaviours 14, 17).
int32_t Strafe(EnemyBase& e, const BulletRef& pref, EnemyBase::Fun done);

}  // namespace game
