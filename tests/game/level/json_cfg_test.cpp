// The built-in level plan and wave sets: shape, ranges and the rows the run relies on.
#include "game/level/json_cfg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/level/enemy_wave_table.h"
#include "game/level/game_config.h"

namespace {

using game::JsonCfg;

// The outer sizes are asserted because the rest rests on them, while ranges are only expected, so
// one run reports every bad row. Levels, stages, sets and cells are numbered from one throughout
// the tables.
TEST(JsonCfgTest, TablesHaveTheirShapeAndRanges) {
  ASSERT_EQ(JsonCfg::levelData().size(), 15u);
  ASSERT_EQ(JsonCfg::enemyData().size(), 33u);
  for (const auto& row : JsonCfg::levelData()) {
    ASSERT_EQ(row.size(), 11u);
    for (const auto& p : row) {
      EXPECT_GE(p.segNum, 1);
      EXPECT_LE(p.segNum, 66);
      // The upper bound equals the number of wave sets asserted above, so a stage that passes
      // points at a set that exists.
      EXPECT_GE(p.waveSetNum, 1);
      EXPECT_LE(p.waveSetNum, 33);
    }
  }
  size_t waves = 0, entries = 0;
  for (const auto& set : JsonCfg::enemyData()) {
    EXPECT_GE(set.size(), 1u);
    EXPECT_LE(set.size(), 5u);
    waves += set.size();
    for (const auto& wave : set) {
      EXPECT_GE(wave.size(), 2u);
      EXPECT_LE(wave.size(), 7u);
      entries += wave.size();
      for (const auto& e : wave) {
        // Cells 1 to 9 are the nine places of the birth grid. GetEnemyBornPos moves a number
        // outside them onto the grid (0 gives cell 1, 12 gives cell 9), so a wrong cell would show
        // no error in a run.
        EXPECT_GE(e.cell, 1);
        EXPECT_LE(e.cell, 9);
        EXPECT_GE(e.behavior, 1);
        EXPECT_LE(e.behavior, 17);
      }
    }
  }
  // Totals catch a wave or entry added or dropped while its set still keeps within the limits
  // above.
  EXPECT_EQ(waves, 90u);
  EXPECT_EQ(entries, 332u);
}

TEST(JsonCfgTest, EveryEliteAndBossSitsInCellTwoOfOneSingleWaveSet) {
  std::vector<std::string> special = JsonCfg::eliteEnemyName();
  for (const auto& b : JsonCfg::bossEnemyName()) special.push_back(b);
  ASSERT_EQ(special.size(), 12u);
  std::map<std::string, std::vector<int>> setsOf;
  for (int s = 0; s < 33; ++s) {
    for (const auto& wave : JsonCfg::enemyData()[s]) {
      for (const auto& e : wave) {
        if (std::find(special.begin(), special.end(), e.name) == special.end()) continue;
        // Stored as the one-based set number, once per matching entry, so a name placed twice,
        // even within one wave, yields two items and fails the size check below.
        setsOf[e.name].push_back(s + 1);
        EXPECT_EQ(e.cell, 2) << e.name;
        EXPECT_EQ(wave.size(), 3u) << e.name;
        EXPECT_EQ(JsonCfg::enemyData()[s].size(), 1u) << e.name;
      }
    }
  }
  std::vector<int> holders;
  for (const auto& name : special) {
    // A name found in no set gets an empty list from the map's operator[], so it fails here before
    // the read of element 0.
    ASSERT_EQ(setsOf[name].size(), 1u) << name;
    holders.push_back(setsOf[name][0]);
  }
  std::sort(holders.begin(), holders.end());
  // Twelve different numbers also prove that no two of these enemies share a set. Sorting first
  // keeps the order of the name lists out of the comparison.
  EXPECT_EQ(holders, (std::vector<int>{4, 7, 9, 11, 15, 18, 20, 22, 26, 29, 31, 33}));
}

TEST(JsonCfgTest, RowsTheRunReadsFirstAndLast) {
  const auto* s = JsonCfg::GetStage(1, 1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->segNum, 1);
  EXPECT_EQ(s->waveSetNum, 1);
  const auto& first = JsonCfg::enemyData()[0][0];
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(first[0].name, "Bud");
  EXPECT_EQ(first[0].cell, 1);
  // Both entries ask for cell 1 on purpose: the table may repeat a cell within a wave, and the
  // second enemy is then born in a free one.
  EXPECT_EQ(first[1].cell, 1);

  const auto* last = JsonCfg::GetStage(15, 11);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->segNum, 21);
  EXPECT_EQ(last->waveSetNum, 12);
  const auto* set12 = JsonCfg::GetWaveSet(12);
  ASSERT_NE(set12, nullptr);
  ASSERT_EQ(set12->size(), 1u);
  EXPECT_EQ((*set12)[0][0].name, "Scorpling");
  EXPECT_EQ((*set12)[0][1].name, "Scorpling");
}

TEST(JsonCfgTest, BehaviourComesFromTheEntryNotTheName) {
  struct Case {
    int set, wave, entry;
    const char* name;
    int behavior;
  };
  const Case cases[] = {
      {2, 2, 3, "Bee", 1},      {25, 1, 3, "Mushroom", 2}, {30, 3, 3, "Spike", 13},
      {30, 3, 4, "Spike", 13},  {32, 2, 1, "Ghost", 4},    {33, 1, 1, "Ghost", 4},
      {33, 1, 3, "HermitKing", 17},
  };
  for (const auto& c : cases) {
    // The cases count from one and the vectors from zero: {25, 1, 3} reads enemyData()[24][0][2].
    const auto& e = JsonCfg::enemyData()[c.set - 1][c.wave - 1][c.entry - 1];
    EXPECT_EQ(e.name, c.name) << "set " << c.set;
    EXPECT_EQ(e.behavior, c.behavior) << "set " << c.set;
  }
}

// The waves are grouped from the table's rows in order: a row put among another wave's, or a
// wave or set skipped, would change who is born when without any other sign.
TEST(JsonCfgTest, WaveRowsComeSetBySetAndWaveByWaveWithoutGaps) {
  int set = 1, wave = 1;
  for (const game::EnemyWaveRow& r : game::kEnemyWaveRows) {
    // After set 1 wave 3, for example, the next row may be set 1 wave 3, set 1 wave 4 or set 2
    // wave 1; set 2 wave 2 or set 3 wave 1 fails.
    const bool same = r.waveSet == set && r.wave == wave;
    const bool nextWave = r.waveSet == set && r.wave == wave + 1;
    const bool nextSet = r.waveSet == set + 1 && r.wave == 1;
    ASSERT_TRUE(same || nextWave || nextSet) << "row " << r.name << " of set " << r.waveSet << " wave " << r.wave
                                             << " after set " << set << " wave " << wave;
    set = r.waveSet;
    wave = r.wave;
  }
  // The loop proves only the order, so this catches a table that stops before its last set.
  EXPECT_EQ(set, game::JsonCfg::kWaveSetCount);
}

TEST(JsonCfgTest, GuardedLookupsRefuseNumbersOutsideTheTables) {
  EXPECT_EQ(JsonCfg::GetStage(0, 1), nullptr);
  EXPECT_EQ(JsonCfg::GetStage(16, 1), nullptr);
  EXPECT_EQ(JsonCfg::GetStage(1, 0), nullptr);
  EXPECT_EQ(JsonCfg::GetStage(1, 12), nullptr);
  EXPECT_EQ(JsonCfg::GetWaveSet(0), nullptr);
  EXPECT_EQ(JsonCfg::GetWaveSet(34), nullptr);
  EXPECT_EQ(JsonCfg::GetStageWaveSet(-3, 2), nullptr);
  // The last valid number must still be found, or a bound one too tight would pass the checks
  // above.
  EXPECT_NE(JsonCfg::GetWaveSet(33), nullptr);
}

TEST(GameConfigTest, BirthGridRowsLieAtTheirDistances) {
  // Rows of the grid are 42, 35 and 28 ahead; cells 5 apart laterally.
  EXPECT_FLOAT_EQ(game::GameConfig::enemyBornVecX + game::GameConfig::enemyBornDisX, 42.0f);
  // With the sum at 42, a difference of 28 fixes the middle row at 35 and the spacing at 7.
  EXPECT_FLOAT_EQ(game::GameConfig::enemyBornVecX - game::GameConfig::enemyBornDisX, 28.0f);
  EXPECT_FLOAT_EQ(game::GameConfig::enemyBornDisZ, 5.0f);
  EXPECT_FLOAT_EQ(game::GameConfig::combatCameraVec.y, 33.8f);
  EXPECT_FLOAT_EQ(game::GameConfig::mainViewCameraRot.y, -30.0f);
}

}  // namespace
