/*
 * Turns a level and stage number into the segment to run and the enemy waves to fight. levelData
 * maps the pair to a segment number and a one-based wave set number, and enemyData groups the flat
 * rows of the enemy wave table into sets, waves and enemies. The tables are function-local statics
 * built on first call, so the references and pointers handed out stay valid while the game runs.
 */
#include "game/level/json_cfg.h"

#include <iterator>

#include "engine/core/log.h"
#include "game/level/enemy_wave_table.h"

namespace game {

const std::vector<std::string>& JsonCfg::bossEnemyName() {
  static const std::vector<std::string> names(std::begin(kBossEnemyNames), std::end(kBossEnemyNames));
  return names;
}

const std::vector<std::string>& JsonCfg::eliteEnemyName() {
  static const std::vector<std::string> names(std::begin(kEliteEnemyNames), std::end(kEliteEnemyNames));
  return names;
}

// Level 4, stage 5 is row 3, pair 4: {9, 15}, so segment 9 followed by wave set 15. The position
// alone ties a pair to its stage.
const std::array<JsonCfg::LevelRow, JsonCfg::kLevelCount>& JsonCfg::levelData() {
  static const std::array<LevelRow, kLevelCount> rows{{
      {{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}, {11, 11}}},
      {{{12, 12}, {13, 13}, {54, 14}, {15, 15}, {46, 16}, {17, 17}, {18, 18}, {49, 19}, {20, 20}, {51, 21}, {22, 22}}},
      {{{23, 23}, {24, 24}, {59, 25}, {26, 26}, {27, 27}, {62, 28}, {57, 29}, {30, 30}, {60, 31}, {32, 32}, {33, 33}}},
      {{{34, 1}, {4, 2}, {36, 3}, {6, 4}, {9, 15}, {35, 16}, {37, 7}, {38, 18}, {10, 9}, {8, 10}, {39, 11}}},
      {{{64, 23}, {59, 24}, {57, 25}, {28, 26}, {29, 27}, {33, 28}, {60, 29}, {62, 30}, {32, 31}, {66, 32}, {65, 33}}},
      {{{47, 12}, {53, 13}, {45, 14}, {13, 15}, {18, 16}, {20, 17}, {54, 18}, {49, 19}, {50, 20}, {16, 21}, {55, 22}}},
      {{{57, 23}, {63, 24}, {23, 25}, {29, 26}, {32, 27}, {58, 28}, {61, 29}, {31, 30}, {26, 31}, {56, 32}, {64, 33}}},
      {{{4, 1}, {9, 2}, {38, 3}, {41, 4}, {3, 15}, {43, 16}, {36, 7}, {11, 18}, {34, 9}, {37, 10}, {44, 11}}},
      {{{50, 12}, {19, 13}, {22, 14}, {48, 15}, {18, 16}, {52, 17}, {53, 18}, {20, 19}, {55, 20}, {14, 21}, {49, 22}}},
      {{{66, 23}, {60, 24}, {26, 25}, {33, 26}, {30, 27}, {59, 28}, {64, 29}, {56, 30}, {28, 31}, {31, 32}, {65, 33}}},
      {{{45, 12}, {46, 13}, {47, 14}, {48, 15}, {49, 16}, {50, 17}, {51, 18}, {52, 19}, {53, 20}, {54, 21}, {55, 22}}},
      {{{34, 1}, {35, 2}, {36, 3}, {37, 4}, {38, 15}, {39, 16}, {40, 7}, {41, 18}, {42, 9}, {43, 10}, {44, 11}}},
      {{{14, 12}, {17, 13}, {49, 14}, {52, 15}, {22, 16}, {55, 17}, {51, 18}, {15, 19}, {50, 20}, {21, 21}, {47, 22}}},
      {{{56, 23}, {57, 24}, {58, 25}, {59, 26}, {60, 27}, {61, 28}, {62, 29}, {63, 30}, {64, 31}, {65, 32}, {66, 33}}},
      {{{19, 1}, {22, 2}, {20, 3}, {54, 15}, {48, 16}, {51, 7}, {15, 18}, {52, 9}, {45, 10}, {49, 11}, {21, 12}}},
  }};
  return rows;
}

const std::vector<EnemyWaveSet>& JsonCfg::enemyData() {
  static const std::vector<EnemyWaveSet> sets = [] {
    std::vector<EnemyWaveSet> out;
    for (const EnemyWaveRow& r : kEnemyWaveRows) {
      // Rows may come in any order, as both vectors grow to the highest number met: a first row
      // with set 3, wave 2 makes three sets and gives the third two waves, the first still empty.
      // Set and wave numbers must be at least 1, since each is used minus one as an index.
      if (static_cast<int>(out.size()) < r.waveSet) out.resize(r.waveSet);
      EnemyWaveSet& set = out[r.waveSet - 1];
      if (static_cast<int>(set.size()) < r.wave) set.resize(r.wave);
      set[r.wave - 1].push_back({std::string(r.name), r.cell, r.behavior});
    }
    return out;
  }();
  return sets;
}

const LevelStagePair* JsonCfg::GetStage(int levelNum, int stageNum) {
  if (levelNum < 1 || levelNum > kLevelCount || stageNum < 1 || stageNum > kStageCount) {
    engine::Log("JsonCfg: no stage " + std::to_string(stageNum) + " of level " + std::to_string(levelNum));
    return nullptr;
  }
  return &levelData()[levelNum - 1][stageNum - 1];
}

const EnemyWaveSet* JsonCfg::GetWaveSet(int waveSetNum) {
  const auto& sets = enemyData();
  if (waveSetNum < 1 || waveSetNum > static_cast<int>(sets.size())) {
    engine::Log("JsonCfg: no wave set " + std::to_string(waveSetNum));
    return nullptr;
  }
  return &sets[waveSetNum - 1];
}

// Either lookup can give nullptr; the log line tells which number was out of range.
const EnemyWaveSet* JsonCfg::GetStageWaveSet(int levelNum, int stageNum) {
  const LevelStagePair* stage = GetStage(levelNum, stageNum);
  return stage ? GetWaveSet(stage->waveSetNum) : nullptr;
}

}  // namespace game
