#pragma once
// The enemy behaviours by the numbers of the wave tables. Each behaviour's own file registers
// its number and short name with a registrar at namespace scope, so adding a behaviour touches
// its model, its table rows and its file only. The registry is built on first use, whatever the
// order the files' initializers run in; the game library is linked whole (CMakeLists.txt), so
// no behaviour file is dropped for want of a reference.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/enemy/enemy_base.h"

namespace game {

using BulletRef = engine::Ref<engine::GameObject>;

// The catalog's enemy bullet "bulletN"; empty when the catalog lacks it.
BulletRef BulletModel(const char* key);

using AddBehaviorFn = EnemyBase* (*)(engine::GameObject* enemy);

struct EnemyBehaviorEntry {
  int32_t number = 0;
  const char* name = "";
  AddBehaviorFn add = nullptr;
};

class EnemyBehaviorRegistrar {
 public:
  EnemyBehaviorRegistrar(int32_t number, const char* name, AddBehaviorFn add);
  template <class T>
  static EnemyBase* Add(engine::GameObject* enemy) {
    return enemy->AddComponent<T>();
  }
};

// Adds behaviour `behaviorNum` to a created enemy; null for a number no file registered.
EnemyBase* AddEnemyBehavior(engine::GameObject* enemy, int32_t behaviorNum);
// Every registered behaviour, by number.
std::vector<EnemyBehaviorEntry> EnemyBehaviors();
// What is wrong with the registrations: a number registered twice, or a number the wave tables
// use that no file registered (one text each); empty when all is well.
std::vector<std::string> EnemyBehaviorProblems();
// The same check over given table numbers (the wave tables' in the game).
std::vector<std::string> EnemyBehaviorProblems(const std::vector<int32_t>& tableNumbers);

// Makes HitColorSc known to the model loader.
void RegisterEnemyComponents();

}  // namespace game
