/*
 * Sets which layers ignore each other; the loop visits all 32, and only kPlayerLayer keeps
 * colliding with the rails.
 */
#include "game/common/physics_layers.h"

#include "engine/physics/physics.h"

namespace game {

void SetUpPhysicsLayers() {
  engine::Physics::IgnoreLayerCollision(kEnemyBulletLayer, kEnemyBulletLayer, true);
  for (int layer = 0; layer < 32; ++layer)
    engine::Physics::IgnoreLayerCollision(kRailLayer, layer, layer != kPlayerLayer);
}

}  // namespace game
