#include "game/common/physics_layers.h"

#include "engine/physics/physics.h"

namespace game {

void SetUpPhysicsLayers() { engine::Physics::IgnoreLayerCollision(kEnemyBulletLayer, kEnemyBulletLayer, true); }

}  // namespace game
