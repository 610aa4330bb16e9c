/*
 * Derives enemy strength from level, stage and name. Names are sorted into boss, elite or normal
 * against the lists of JsonCfg, and a stage counts as elite or boss when its wave set names one.
 * GetEnemyHp combines both tests, while damage depends on level and name alone.
 */
#include "game/level/enemy_data_mgr.h"

#include <algorithm>
#include <vector>

#include "game/level/json_cfg.h"

namespace game {
namespace {

bool ContainsAny(const std::string& name, const std::vector<std::string>& list) {
  return std::any_of(list.begin(), list.end(),
                     [&](const std::string& s) { return name.find(s) != std::string::npos; });
}

bool StageNamesAny(int levelNum, int segIndex, const std::vector<std::string>& list) {
  // A stage that does not exist holds no elite or boss; no log, since the hit-point formula
  // asks about every earlier stage too.
  if (levelNum < 1 || levelNum > JsonCfg::kLevelCount || segIndex < 1 || segIndex > JsonCfg::kStageCount) return false;
  const EnemyWaveSet* set = JsonCfg::GetStageWaveSet(levelNum, segIndex);
  if (!set) return false;
  for (const auto& wave : *set) {
    for (const auto& e : wave) {
      if (std::find(list.begin(), list.end(), e.name) != list.end()) return true;
    }
  }
  return false;
}

}  // namespace

bool EnemyDataMgr::IsBoss(const std::string& enemyName) { return ContainsAny(enemyName, JsonCfg::bossEnemyName()); }

bool EnemyDataMgr::IsEliteEnemy(const std::string& enemyName) {
  return ContainsAny(enemyName, JsonCfg::eliteEnemyName());
}

// Normal is whatever neither list matches, so an unknown name counts as normal too.
bool EnemyDataMgr::IsNormalEnemy(const std::string& enemyName) {
  return !IsBoss(enemyName) && !IsEliteEnemy(enemyName);
}

bool EnemyDataMgr::IsEliteSeg(int levelNum, int segIndex) {
  return StageNamesAny(levelNum, segIndex, JsonCfg::eliteEnemyName());
}

bool EnemyDataMgr::IsBossSeg(int levelNum, int segIndex) {
  return StageNamesAny(levelNum, segIndex, JsonCfg::bossEnemyName());
}

int32_t EnemyDataMgr::GetEnemyHp(int levelNum, int segIndex, const std::string& enemyName) {
  // 100 at level 1, 200 at level 2, then 50 more per level, so 250 at level 3.
  float a = levelNum == 1 ? 100.0f : ((static_cast<float>(levelNum) - 2.0f) * 0.5f + 2.0f) * 100.0f;
  float b = 3.0f;
  float e = 0.0f;
  // Growth adds up over the stages up to and including the asked one: stages 1, 6, 11 and so on
  // multiply by 1.25, and an elite stage doubles a and raises b by one.
  for (int i = 0; i < segIndex; ++i) {
    if (i % 5 == 0) a *= 1.25f;
    if (IsEliteSeg(levelNum, i + 1)) {
      a *= 2.0f;
      e += 1.0f;
    }
    b = e + 3.0f;
  }
  const float c = a * 4.0f;
  // With the first elite of level 1 in stage 5, a is 100 * 1.25 * 2 = 250 there, c is 1000 and b
  // is 4: the elite gets 4000, its companions 1000.
  if (IsBoss(enemyName) || IsEliteEnemy(enemyName)) return static_cast<int32_t>(c * b);
  if (IsEliteSeg(levelNum, segIndex) || IsBossSeg(levelNum, segIndex)) return static_cast<int32_t>(c);
  return static_cast<int32_t>(a);
}

int32_t EnemyDataMgr::GetBossEnemyDamage(int levelNum) {
  const float d = 10.0f * static_cast<float>(levelNum);
  return static_cast<int32_t>(d * 0.3f + d);
}

int32_t EnemyDataMgr::GetElimitEnemyDamage(int levelNum) {
  const float d = 10.0f * static_cast<float>(levelNum);
  return static_cast<int32_t>(d * 0.2f + d);
}

int32_t EnemyDataMgr::GetNormalEnemyDamage(int levelNum) { return 10 * levelNum; }

// The boss test comes first, so it wins for a name that both lists match. Level 3 gives 39, 36 and
// 30.
int32_t EnemyDataMgr::GetEnemyDamage(int levelNum, const std::string& enemyName) {
  if (IsBoss(enemyName)) return GetBossEnemyDamage(levelNum);
  if (IsEliteEnemy(enemyName)) return GetElimitEnemyDamage(levelNum);
  return GetNormalEnemyDamage(levelNum);
}

}  // namespace game
