/*
 * Fills the hook slots of one run context with small functions that capture nothing, so the run
 * can add behaviours, ask about births and count bullets through those slots alone.
 */
#include "game/enemy/enemy_links.h"

#include "game/enemy/enemy_behavior_registry.h"
#include "game/enemy/enemy_bullet.h"
#include "game/level/run_context.h"

namespace game {

void LinkEnemiesToRun(RunContext& run) {
  run.links.addEnemyBehavior = [](engine::GameObject* enemy, int32_t behavior) { AddEnemyBehavior(enemy, behavior); };
  run.links.isBornEnd = [](const engine::GameObject* enemy) {
    // A null enemy, or one without an EnemyBase, reads as not yet born.
    const EnemyBase* e = enemy ? enemy->GetComponent<EnemyBase>() : nullptr;
    return e && e->isBornEnd;
  };
  run.dump.enemyBullets = [] { return EnemyBullet::LiveCount(); };
}

}  // namespace game
