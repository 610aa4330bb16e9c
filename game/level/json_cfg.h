#pragma once
// The built-in level plan and enemy waves. Filled once on first use, never changed.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

// One stage of a level: the parkour segment model ("prefabs/segments/seg" + segNum) and the
// one-based wave set that follows it.
struct LevelStagePair {
  int32_t segNum = 0;
  int32_t waveSetNum = 0;
};

// One enemy of a wave: model name, birth cell 1 to 9, behaviour number 1 to 17.
struct EnemyWaveEntry {
  std::string name;
  int32_t cell = 0;
  int32_t behavior = 0;
};

using EnemyWave = std::vector<EnemyWaveEntry>;
using EnemyWaveSet = std::vector<EnemyWave>;

class JsonCfg {
 public:
  static constexpr int kLevelCount = 15;
  static constexpr int kStageCount = 11;
  static constexpr int kWaveSetCount = 33;
  using LevelRow = std::array<LevelStagePair, kStageCount>;

  static const std::vector<std::string>& bossEnemyName();
  static const std::vector<std::string>& eliteEnemyName();
  // Row = level - 1, pair = stage - 1.
  static const std::array<LevelRow, kLevelCount>& levelData();
  // Index = wave set number - 1.
  static const std::vector<EnemyWaveSet>& enemyData();

  static int LevelCount() { return kLevelCount; }
  static int StageCount() { return kStageCount; }

  // Guarded lookups for numbers that come from the save record or a run: nullptr when out of
  // range (and one log line), so a bad number never reads outside the tables.
  static const LevelStagePair* GetStage(int levelNum, int stageNum);
  static const EnemyWaveSet* GetWaveSet(int waveSetNum);
  static const EnemyWaveSet* GetStageWaveSet(int levelNum, int stageNum);
};

}  // namespace game
