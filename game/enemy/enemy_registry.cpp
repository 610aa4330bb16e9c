// Behaviour numbers of the wave tables, bullet look-ups and the loader's component names.
#include "engine/assets/component_registry.h"
#include "game/enemy/enemy_behaviors.h"
#include "game/enemy/enemy_bullet.h"
#include "game/enemy/hit_color_sc.h"
#include "game/level/run_dump.h"
#include "game/level/run_links.h"
#include "game/common/resource_mgr.h"

namespace game {

// Looks up with find so that an unknown key adds no entry to the dictionary; the caller gets an
// empty reference and has to allow for it.
BulletRef BulletModel(const char* key) {
  auto it = ResourceMgr::enemyBulletDic.find(key);
  return it == ResourceMgr::enemyBulletDic.end() ? BulletRef() : it->second;
}

// Numbers 1 to 17 each add the matching component. Any other number, or a null enemy, adds nothing
// and returns null, so the result must be checked before use. A new behaviour needs its own case
// here.
EnemyBase* AddEnemyBehavior(engine::GameObject* enemy, int32_t behaviorNum) {
  if (!enemy) return nullptr;
  switch (behaviorNum) {
    case 1: return enemy->AddComponent<EnemyBehavior_1>();
    case 2: return enemy->AddComponent<EnemyBehavior_2>();
    case 3: return enemy->AddComponent<EnemyBehavior_3>();
    case 4: return enemy->AddComponent<EnemyBehavior_4>();
    case 5: return enemy->AddComponent<EnemyBehavior_5>();
    case 6: return enemy->AddComponent<EnemyBehavior_6>();
    case 7: return enemy->AddComponent<EnemyBehavior_7>();
    case 8: return enemy->AddComponent<EnemyBehavior_8>();
    case 9: return enemy->AddComponent<EnemyBehavior_9>();
    case 10: return enemy->AddComponent<EnemyBehavior_10>();
    case 11: return enemy->AddComponent<EnemyBehavior_11>();
    case 12: return enemy->AddComponent<EnemyBehavior_12>();
    case 13: return enemy->AddComponent<EnemyBehavior_13>();
    case 14: return enemy->AddComponent<EnemyBehavior_14>();
    case 15: return enemy->AddComponent<EnemyBehavior_15>();
    case 16: return enemy->AddComponent<EnemyBehavior_16>();
    case 17: return enemy->AddComponent<EnemyBehavior_17>();
    default: return nullptr;
  }
}

// Reached through RegisterRunComponents in run_wiring.cpp, together with the level's components.
void RegisterEnemyComponents() {
  // Ties the names the loader reads to the type and to its `render` member; renaming either string
  // cuts the link to the model data.
  engine::ComponentRegistry::Register<HitColorSc>("HitColorSc").Reference("render", &HitColorSc::render);
  // The run's waves get real enemies, and its dump counts their bullets.
  RunLinks::addEnemyBehavior = [](engine::GameObject* enemy, int32_t behavior) { AddEnemyBehavior(enemy, behavior); };
  // Gives false for a null enemy and for an object that carries no EnemyBase.
  RunLinks::isBornEnd = [](const engine::GameObject* enemy) {
    const EnemyBase* e = enemy ? enemy->GetComponent<EnemyBase>() : nullptr;
    return e && e->isBornEnd;
  };
  // Goes through LiveCount, so bullets marked destroyed but still listed are left out.
  RunDump::enemyBullets = [] { return EnemyBullet::LiveCount(); };
}

}  // namespace game
