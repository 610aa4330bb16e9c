#pragma once
// Enemy hit points, damage and the elite and boss tests over the level tables.
#include <cstdint>
#include <string>

namespace game {

class EnemyDataMgr {
 public:
  // Name tests by containment: scene object names may carry a suffix after the model name.
  static bool IsBoss(const std::string& enemyName);
  static bool IsEliteEnemy(const std::string& enemyName);
  static bool IsNormalEnemy(const std::string& enemyName);
  // Stage tests by exact name over every wave of the stage's wave set; false for a level or
  // stage outside the tables.
  static bool IsEliteSeg(int levelNum, int segIndex);
  static bool IsBossSeg(int levelNum, int segIndex);

  static int32_t GetEnemyHp(int levelNum, int segIndex, const std::string& enemyName);
  static int32_t GetEnemyDamage(int levelNum, const std::string& enemyName);
  static int32_t GetBossEnemyDamage(int levelNum);
  static int32_t GetElimitEnemyDamage(int levelNum);
  static int32_t GetNormalEnemyDamage(int levelNum);
};

}  // namespace game
