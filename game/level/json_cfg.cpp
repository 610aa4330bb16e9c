/*
 * Holds the level plan and the enemy waves as constant tables and answers one-based lookups into
 * them. The plan gives each stage a segment number and a wave set number; the second number is the
 * only link to the enemy table, so the order of the sets there is part of the data. Each table is
 * a function-local static, which C++ builds once on the first call, even with several threads, and
 * references or pointers into it stay valid until the program exits. The lookups check their
 * numbers before indexing, while the table accessors leave the range to the caller.
 */
#include "game/level/json_cfg.h"

#include "engine/core/log.h"

namespace game {

// These names stand in wave sets 11, 22 and 33, in that order. They are spelled exactly as in
// enemyData, so an entry renamed there needs the same change here, or a comparison by name no
// longer matches.
const std::vector<std::string>& JsonCfg::bossEnemyName() {
  static const std::vector<std::string> names{"GolemEarth", "Shadow", "HermitKing"};
  return names;
}

// Follows the order of the wave sets the names appear in: 4, 7, 9, 15, 18, 20, 26, 29 and 31. Each
// of those sets is a single wave with the named enemy on birth cell 2 and two others on cells 4
// and 6; the sets with the names from bossEnemyName have the same shape.
const std::vector<std::string>& JsonCfg::eliteEnemyName() {
  static const std::vector<std::string> names{"SpiderToxin", "Bumble", "Bloom",  "Scorpion", "SunflowerFairy",
                                              "Cactus",      "Shell",  "Fungi", "Sprout"};
  return names;
}

// Gives the plan without a range check, so a caller that indexes it must first make sure of a
// level from 1 to 15 and a stage from 1 to 11. Segments and wave sets are numbered independently:
// segments go up to 66, sets only to 33, and one segment can meet different sets, as segment 4
// goes with set 4 in level 1 but with set 2 in level 4.
const std::array<JsonCfg::LevelRow, JsonCfg::kLevelCount>& JsonCfg::levelData() {
  // Of the three opening braces of a row, the first opens the std::array, the second its inner
  // array and the third the first pair. A row or pair too many does not compile, but one too few
  // does: the rest is filled with pairs of 0, and GetWaveSet turns down set 0. Raising kLevelCount
  // or kStageCount therefore needs the matching data here in the same change.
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
  // Handed out by reference; a caller that binds it to a reference avoids copying all 165 pairs.
  return rows;
}

// A set is a list of waves in the order they are fought, and a wave is a list of enemies. Set n
// sits at index n - 1, so new sets belong at the end: one put in the middle would shift the later
// sets away from the numbers used in levelData. Sizes vary, from one wave to five in a set and
// from two enemies to seven in a wave, so loops must go by size(). A cell can occur twice in a
// wave, as in the first wave of set 1.
const std::vector<EnemyWaveSet>& JsonCfg::enemyData() {
  // Entries are (model name, birth cell, behaviour); the behaviour belongs to the entry, not
  // to the name (a Bee can walk like a Bud).
  static const std::vector<EnemyWaveSet> sets{
      // set 1
      {
          {{"Bud", 1, 1}, {"Bud", 1, 1}},
          {{"Bee", 1, 2}, {"Bee", 3, 2}},
          {{"Bee", 4, 2}, {"Bud", 5, 1}, {"Bee", 6, 2}},
      },
      // set 2
      {
          {{"Bee", 1, 2}, {"Bee", 3, 2}, {"Bud", 5, 1}},
          {{"Bud", 1, 1}, {"Bud", 3, 1}, {"Bee", 5, 1}},
          {{"Bud", 4, 1}, {"Bee", 3, 2}, {"Bud", 6, 1}},
          {{"Bud", 7, 1}, {"Bee", 5, 2}, {"Bud", 9, 1}},
      },
      // set 3
      {
          {{"Bud", 1, 1}, {"Bud", 3, 1}, {"Bee", 5, 2}},
          {{"Bee", 1, 2}, {"Bee", 3, 2}, {"Bud", 5, 1}},
          {{"Bee", 1, 2}, {"Bee", 3, 2}, {"Bud", 5, 1}},
          {{"Bud", 4, 1}, {"Bud", 5, 1}, {"Bee", 6, 2}},
          {{"Bee", 7, 2}, {"Bee", 9, 2}, {"Bud", 2, 1}},
      },
      // set 4
      {
          {{"Bee", 4, 2}, {"Bee", 6, 2}, {"SpiderToxin", 2, 3}},
      },
      // set 5
      {
          {{"Spider", 1, 4}, {"Spider", 3, 4}, {"Egglet", 4, 5}, {"Egglet", 6, 5}, {"Egglet", 7, 5}, {"Egglet", 9, 5}},
          {{"Spider", 1, 4}, {"Spider", 3, 4}},
          {{"Spider", 1, 4}, {"Spider", 2, 4}, {"Spider", 3, 4}, {"Egglet", 4, 5}, {"Egglet", 6, 5}, {"Egglet", 7, 5}, {"Egglet", 9, 5}},
      },
      // set 6
      {
          {{"Spider", 1, 4}, {"Spider", 3, 4}},
          {{"Spider", 1, 4}, {"Spider", 2, 4}, {"Spider", 3, 4}, {"Egglet", 4, 5}, {"Egglet", 6, 5}, {"Egglet", 7, 5}, {"Egglet", 9, 5}},
          {{"Spider", 1, 4}, {"Spider", 3, 4}, {"Bee", 2, 2}, {"Bee", 4, 2}, {"Bee", 6, 2}},
          {{"Bud", 1, 1}, {"Bud", 2, 1}, {"Bud", 3, 1}, {"Egglet", 4, 5}, {"Egglet", 6, 5}, {"Egglet", 7, 5}, {"Egglet", 9, 5}},
      },
      // set 7
      {
          {{"Spider", 4, 4}, {"Spider", 6, 4}, {"Bumble", 2, 6}},
      },
      // set 8
      {
          {{"Bee", 2, 2}, {"Egglet", 4, 5}, {"Egglet", 6, 5}, {"Egglet", 7, 5}, {"Egglet", 9, 5}},
          {{"Bud", 1, 1}, {"Bud", 2, 1}, {"Bud", 3, 1}, {"Bee", 5, 2}, {"Spider", 4, 4}, {"Spider", 6, 4}},
          {{"Spider", 1, 4}, {"Spider", 3, 4}, {"Egglet", 4, 5}, {"Egglet", 6, 5}, {"Egglet", 7, 5}, {"Egglet", 9, 5}},
          {{"Spider", 1, 4}, {"Spider", 2, 4}, {"Spider", 3, 4}, {"Egglet", 4, 5}, {"Egglet", 6, 5}, {"Egglet", 7, 5}, {"Egglet", 9, 5}},
      },
      // set 9
      {
          {{"Bud", 4, 1}, {"Bud", 6, 1}, {"Bloom", 2, 7}},
      },
      // set 10
      {
          {{"Bud", 1, 1}, {"Bud", 2, 1}, {"Bud", 3, 1}, {"Egglet", 4, 5}, {"Egglet", 6, 5}, {"Egglet", 7, 5}, {"Egglet", 9, 5}},
          {{"Spider", 1, 4}, {"Spider", 3, 4}, {"Bee", 2, 2}, {"Bee", 4, 2}, {"Bee", 6, 2}},
          {{"Spider", 1, 4}, {"Spider", 3, 4}, {"Egglet", 4, 5}, {"Egglet", 6, 5}, {"Egglet", 7, 5}, {"Egglet", 9, 5}},
          {{"Bud", 1, 1}, {"Bud", 3, 1}, {"Bud", 4, 1}, {"Bud", 6, 1}},
      },
      // set 11
      {
          {{"Bee", 4, 2}, {"Bee", 6, 2}, {"GolemEarth", 2, 8}},
      },
      // set 12
      {
          {{"Scorpling", 1, 2}, {"Scorpling", 3, 2}},
      },
      // set 13
      {
          {{"Cacti", 1, 1}, {"Cacti", 3, 1}},
          {{"Cacti", 1, 1}, {"Cacti", 3, 1}},
          {{"Scorpling", 4, 2}, {"Scorpling", 6, 2}},
          {{"Scorpling", 4, 2}, {"Scorpling", 6, 2}, {"Cacti", 2, 1}},
      },
      // set 14
      {
          {{"Cacti", 4, 1}, {"Cacti", 6, 1}, {"Scorpling", 2, 2}},
          {{"Scorpling", 4, 2}, {"Scorpling", 6, 2}, {"Cacti", 2, 1}},
          {{"Cacti", 4, 1}, {"Cacti", 6, 1}, {"Scorpling", 2, 2}},
          {{"Cacti", 1, 1}, {"Cacti", 3, 1}},
      },
      // set 15
      {
          {{"Scorpling", 4, 2}, {"Scorpling", 6, 2}, {"Scorpion", 2, 9}},
      },
      // set 16
      {
          {{"Gloom", 1, 10}, {"Gloom", 2, 10}, {"Gloom", 3, 10}},
          {{"SunBlossom", 1, 1}, {"SunBlossom", 3, 1}},
          {{"SunBlossom", 1, 1}, {"SunBlossom", 3, 1}},
          {{"Gloom", 4, 10}, {"Gloom", 5, 10}, {"Gloom", 6, 10}},
      },
      // set 17
      {
          {{"Gloom", 1, 10}, {"Gloom", 2, 10}, {"Gloom", 3, 10}},
          {{"Gloom", 1, 10}, {"Gloom", 2, 10}, {"Gloom", 3, 10}},
          {{"SunBlossom", 1, 1}, {"SunBlossom", 3, 1}},
          {{"SunBlossom", 4, 1}, {"SunBlossom", 6, 1}},
      },
      // set 18
      {
          {{"Cacti", 4, 1}, {"Cacti", 6, 1}, {"SunflowerFairy", 2, 7}},
      },
      // set 19
      {
          {{"SunBlossom", 1, 1}, {"SunBlossom", 2, 1}, {"SunBlossom", 3, 1}, {"Gloom", 4, 10}, {"Gloom", 6, 10}},
          {{"Scorpling", 1, 2}, {"Scorpling", 2, 2}, {"Scorpling", 3, 2}, {"SunBlossom", 4, 1}, {"SunBlossom", 6, 1}},
          {{"Gloom", 1, 10}, {"Gloom", 2, 10}, {"Gloom", 3, 10}, {"Cacti", 4, 1}, {"Cacti", 6, 1}},
          {{"SunBlossom", 1, 1}, {"SunBlossom", 2, 1}, {"Bud", 3, 1}, {"Cacti", 4, 1}, {"Cacti", 6, 1}},
      },
      // set 20
      {
          {{"SunBlossom", 4, 1}, {"SunBlossom", 6, 1}, {"Cactus", 2, 11}},
      },
      // set 21
      {
          {{"Gloom", 1, 10}, {"Gloom", 2, 10}, {"Gloom", 3, 10}, {"Scorpling", 4, 2}, {"Scorpling", 6, 2}},
          {{"SunBlossom", 1, 1}, {"SunBlossom", 2, 1}, {"SunBlossom", 3, 1}, {"Gloom", 4, 10}, {"Gloom", 6, 10}},
          {{"SunBlossom", 1, 1}, {"SunBlossom", 2, 1}, {"SunBlossom", 3, 1}, {"Cacti", 4, 1}, {"Cacti", 6, 1}},
          {{"SunBlossom", 4, 1}, {"SunBlossom", 5, 1}, {"SunBlossom", 6, 1}, {"Gloom", 1, 10}, {"Gloom", 3, 10}},
      },
      // set 22
      {
          {{"Gloom", 4, 10}, {"Gloom", 6, 10}, {"Shadow", 2, 12}},
      },
      // set 23
      {
          {{"Spike", 1, 1}, {"Spike", 3, 1}},
      },
      // set 24
      {
          {{"Mushroom", 1, 13}, {"Mushroom", 3, 13}},
          {{"Spike", 1, 1}, {"Spike", 3, 1}},
          {{"Mushroom", 1, 13}, {"Mushroom", 3, 13}},
          {{"Spike", 1, 1}, {"Spike", 3, 1}, {"Mushroom", 4, 13}, {"Mushroom", 6, 13}},
      },
      // set 25
      {
          {{"Spike", 4, 1}, {"Spike", 6, 1}, {"Mushroom", 2, 2}},
          {{"Spike", 1, 1}, {"Spike", 3, 1}, {"Mushroom", 4, 13}, {"Mushroom", 6, 13}},
          {{"Spike", 4, 1}, {"Spike", 6, 1}, {"Mushroom", 1, 13}, {"Mushroom", 2, 13}, {"Mushroom", 3, 13}},
          {{"Spike", 1, 1}, {"Spike", 3, 1}},
      },
      // set 26
      {
          {{"Seed", 4, 4}, {"Seed", 6, 4}, {"Shell", 2, 14}},
      },
      // set 27
      {
          {{"Ghost", 1, 2}, {"Ghost", 3, 2}},
          {{"Seed", 1, 4}, {"Seed", 3, 4}},
          {{"Ghost", 1, 2}, {"Ghost", 3, 2}},
          {{"Seed", 1, 4}, {"Seed", 2, 4}, {"Seed", 3, 4}, {"Spike", 4, 1}, {"Spike", 6, 1}},
          {{"Seed", 1, 4}, {"Seed", 2, 4}, {"Seed", 3, 4}, {"Ghost", 4, 2}, {"Ghost", 6, 2}},
      },
      // set 28
      {
          {{"Seed", 1, 4}, {"Seed", 3, 4}},
          {{"Seed", 1, 4}, {"Seed", 2, 4}, {"Seed", 3, 4}, {"Ghost", 4, 2}, {"Ghost", 6, 2}},
          {{"Seed", 1, 4}, {"Seed", 2, 4}, {"Seed", 3, 4}, {"Spike", 4, 1}, {"Spike", 6, 1}},
          {{"Ghost", 1, 2}, {"Ghost", 2, 2}, {"Ghost", 3, 2}, {"Spike", 4, 1}, {"Spike", 6, 1}},
      },
      // set 29
      {
          {{"Ghost", 4, 2}, {"Ghost", 6, 2}, {"Fungi", 2, 15}},
      },
      // set 30
      {
          {{"Seed", 1, 4}, {"Seed", 2, 4}, {"Seed", 3, 4}, {"Mushroom", 4, 13}, {"Mushroom", 6, 13}},
          {{"Ghost", 1, 2}, {"Ghost", 3, 2}, {"Mushroom", 4, 13}, {"Mushroom", 6, 13}},
          {{"Ghost", 1, 2}, {"Ghost", 3, 2}, {"Spike", 4, 13}, {"Spike", 6, 13}},
          {{"Seed", 1, 4}, {"Seed", 2, 4}, {"Seed", 3, 4}, {"Mushroom", 4, 13}, {"Mushroom", 6, 13}},
      },
      // set 31
      {
          {{"Spike", 4, 1}, {"Spike", 6, 1}, {"Sprout", 2, 16}},
      },
      // set 32
      {
          {{"Seed", 1, 4}, {"Seed", 2, 4}, {"Seed", 3, 4}, {"Ghost", 4, 2}, {"Ghost", 5, 2}, {"Ghost", 6, 2}},
          {{"Ghost", 1, 4}, {"Ghost", 2, 4}, {"Ghost", 3, 4}, {"Mushroom", 4, 13}, {"Mushroom", 6, 13}},
          {{"Seed", 1, 4}, {"Seed", 2, 4}, {"Seed", 3, 4}, {"Spike", 4, 1}, {"Spike", 6, 1}},
          {{"Ghost", 1, 4}, {"Ghost", 2, 4}, {"Ghost", 3, 4}, {"Mushroom", 4, 13}, {"Mushroom", 6, 13}},
      },
      // set 33
      {
          {{"Ghost", 4, 4}, {"Ghost", 6, 4}, {"HermitKing", 2, 17}},
      },
  };
  return sets;
}

const LevelStagePair* JsonCfg::GetStage(int levelNum, int stageNum) {
  // Both numbers are tested before the table is touched. A level or stage of 0 would otherwise
  // give index -1, which becomes a huge unsigned index into the std::array.
  if (levelNum < 1 || levelNum > kLevelCount || stageNum < 1 || stageNum > kStageCount) {
    engine::Log("JsonCfg: no stage " + std::to_string(stageNum) + " of level " + std::to_string(levelNum));
    return nullptr;
  }
  // Level 2, stage 3 reads row 1, pair 2, which is {54, 14}: segment 54 followed by wave set 14.
  // The pointer leads into the static table, so the caller must not delete it.
  return &levelData()[levelNum - 1][stageNum - 1];
}

const EnemyWaveSet* JsonCfg::GetWaveSet(int waveSetNum) {
  const auto& sets = enemyData();
  // The upper bound is the vector's real size and not kWaveSetCount, so a set appended to
  // enemyData can be looked up at once, but the constant has to be kept in step by hand. The cast
  // keeps the comparison between signed numbers.
  if (waveSetNum < 1 || waveSetNum > static_cast<int>(sets.size())) {
    engine::Log("JsonCfg: no wave set " + std::to_string(waveSetNum));
    return nullptr;
  }
  // Set 14 is found at index 13, a list of four waves.
  return &sets[waveSetNum - 1];
}

// Chains the two lookups: level 2, stage 3 leads to set 14 and so to its four waves. When the
// stage does not exist, GetWaveSet is not called, so the failure is logged once, by GetStage. A
// null result can come from either lookup, and only the log line tells which number was wrong.
const EnemyWaveSet* JsonCfg::GetStageWaveSet(int levelNum, int stageNum) {
  const LevelStagePair* stage = GetStage(levelNum, stageNum);
  return stage ? GetWaveSet(stage->waveSetNum) : nullptr;
}

}  // namespace game
