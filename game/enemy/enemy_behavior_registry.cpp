/*
 * Keeps a table from behaviour number to the function that adds that behaviour to an enemy.
 * Registrars fill it during static initialization, and AddEnemyBehavior then looks numbers up in
 * it. RegisterEnemyComponents compares it with the wave tables and logs each mismatch as text,
 * without stopping the program.
 */
#include "game/enemy/enemy_behavior_registry.h"

#include <map>
#include <set>

#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "game/common/resource_mgr.h"
#include "game/enemy/hit_color_sc.h"
#include "game/level/enemy_wave_table.h"

namespace game {

namespace {

struct Registry {
  std::map<int32_t, EnemyBehaviorEntry> byNumber;
  std::vector<int32_t> duplicates;
};

// Filled by the registrars before main and only read after.
Registry& Behaviors() {
  static Registry registry;
  return registry;
}

}  // namespace

BulletRef BulletModel(const char* key) {
  auto it = ResourceMgr::enemyBulletDic.find(key);
  return it == ResourceMgr::enemyBulletDic.end() ? BulletRef() : it->second;
}

EnemyBehaviorRegistrar::EnemyBehaviorRegistrar(int32_t number, const char* name, AddBehaviorFn add) {
  Registry& r = Behaviors();
  // emplace leaves an existing entry alone, so the first registrar of a number wins and later ones
  // are only noted for EnemyBehaviorProblems. Between source files, which one comes first is not
  // fixed.
  if (!r.byNumber.emplace(number, EnemyBehaviorEntry{number, name, add}).second) r.duplicates.push_back(number);
}

EnemyBase* AddEnemyBehavior(engine::GameObject* enemy, int32_t behaviorNum) {
  if (!enemy) return nullptr;
  const Registry& r = Behaviors();
  auto it = r.byNumber.find(behaviorNum);
  return it == r.byNumber.end() ? nullptr : it->second.add(enemy);
}

std::vector<EnemyBehaviorEntry> EnemyBehaviors() {
  std::vector<EnemyBehaviorEntry> out;
  // The map iterates in key order, so the list comes out by ascending number.
  for (const auto& [n, e] : Behaviors().byNumber) out.push_back(e);
  return out;
}

std::vector<std::string> EnemyBehaviorProblems(const std::vector<int32_t>& tableNumbers) {
  const Registry& r = Behaviors();
  std::vector<std::string> out;
  for (int32_t n : r.duplicates) out.push_back("behaviour " + std::to_string(n) + " is registered twice");
  // The set sorts the numbers and drops repeats: rows using 20, 3 and 20 with only 3 registered
  // give one text, for 20.
  for (int32_t n : std::set<int32_t>(tableNumbers.begin(), tableNumbers.end()))
    if (!r.byNumber.count(n)) out.push_back("behaviour " + std::to_string(n) + " is used by the wave tables but not registered");
  return out;
}

std::vector<std::string> EnemyBehaviorProblems() {
  std::vector<int32_t> used;
  for (const EnemyWaveRow& row : kEnemyWaveRows) used.push_back(row.behavior);
  return EnemyBehaviorProblems(used);
}

void RegisterEnemyComponents() {
  engine::ComponentRegistry::Register<HitColorSc>("HitColorSc").Reference("render", &HitColorSc::render);
  // A wave whose behaviour is missing would stand idle and never end its combat.
  for (const std::string& problem : EnemyBehaviorProblems()) engine::Log("enemies: " + problem);
}

}  // namespace game
