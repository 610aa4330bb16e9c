/*
 * Holds the make-up of the enemy waves as compile-time data, with no logic of its own. A row
 * carries its own set and wave number: rows that share both form one wave, and rows that share the
 * set number form the set. The rows are sorted by set, then by wave, so a set and each of its
 * waves are unbroken runs of rows; a new row has to go in at its place to keep that. Levels and
 * stages do not appear here, since EnemyDataMgr asks JsonCfg for a wave set by those two numbers.
 */
#pragma once
// The enemies of the 33 wave sets as one table of constants: a row per enemy, in the order the
// sets, their waves and their enemies are born. Adding an enemy means its model, its rows here
// (and its name in the elite or boss list when it is one) and its behaviour's file.
#include <cstdint>
#include <string_view>

namespace game {

// One enemy of one wave, filled by position: {5, 1, "Spider", 3, 4} is a Spider in the first wave
// of set 5, in cell 3, with behaviour 4. The order of the fields is therefore part of the table:
// swapping cell and behavior, or waveSet and wave, would still compile and give the rows another
// meaning. The braces do reject a constant too large for its field.
struct EnemyWaveRow {
  // This is neither a level nor a stage number. Sets differ in size: 12 and 23 are a single wave
  // of two enemies, while 3 and 27 have five waves each. A set with an elite or a boss is a single
  // wave of three.
  int16_t waveSet;           // 1 to 33
  // The count starts again at 1 in each set and rises without gaps. Within a wave the order of the
  // rows is the birth order: wave 1 of set 5 gives two Spiders, then four Egglets.
  int16_t wave;              // 1-based within the set
  // A view of a string literal, which lives as long as the program, so the table can be constexpr
  // and copying a row copies no text. The spelling matters to the letter, since the stage tests of
  // EnemyDataMgr compare whole names: Spider and SpiderToxin are different enemies there.
  std::string_view name;     // the model under "prefabs/Enemies/"
  // Not unique within a wave: wave 1 of set 1 has two Buds in cell 1. The rows use cells 1 to 7
  // and 9, with 7 and 9 appearing only up to set 10. An int8_t written to a stream prints as a
  // character, so convert it to int for a log.
  int8_t cell;               // birth cell 1 to 9
  // One number may serve several models, so a change to a behaviour reaches all of them: 1 drives
  // Bud, Cacti, SunBlossom, Spike and one Bee row, and 7 both Bloom and SunflowerFairy. One model
  // may also change its number along the table: Ghost has 2 up to wave 1 of set 32 and 4 after
  // that.
  int8_t behavior;           // EnemyBehavior_<n>, 1 to 17 (each in enemy/enemy_behavior_<n>_*.cpp)
};

// Each boss has one row in the table: GolemEarth in set 11, Shadow in 22 and HermitKing in 33,
// with behaviours 8, 12 and 17, which no other row uses. The boss is the last row of its wave and
// takes cell 2, after two normal enemies in cells 4 and 6.
inline constexpr std::string_view kBossEnemyNames[] = {"GolemEarth", "Shadow", "HermitKing"};
// Each elite has one row too, in list order in sets 4, 7, 9, 15, 18, 20, 26, 29 and 31, laid out
// like the boss sets. EnemyDataMgr takes a name as elite when it contains a listed name, so a
// normal enemy must not have one of these inside its own: a BloomBud would count as elite. The
// present normal names keep to this; Spider is only a part of SpiderToxin, not the other way
// round.
inline constexpr std::string_view kEliteEnemyNames[] = {"SpiderToxin", "Bumble", "Bloom", "Scorpion",
                                                        "SunflowerFairy", "Cactus", "Shell", "Fungi", "Sprout"};

// The behaviour belongs to the row, not to the name (a Bee can walk like a Bud).
inline constexpr EnemyWaveRow kEnemyWaveRows[] = {
    {1, 1, "Bud", 1, 1}, {1, 1, "Bud", 1, 1},
    {1, 2, "Bee", 1, 2}, {1, 2, "Bee", 3, 2},
    {1, 3, "Bee", 4, 2}, {1, 3, "Bud", 5, 1}, {1, 3, "Bee", 6, 2},
    {2, 1, "Bee", 1, 2}, {2, 1, "Bee", 3, 2}, {2, 1, "Bud", 5, 1},
    {2, 2, "Bud", 1, 1}, {2, 2, "Bud", 3, 1}, {2, 2, "Bee", 5, 1},
    {2, 3, "Bud", 4, 1}, {2, 3, "Bee", 3, 2}, {2, 3, "Bud", 6, 1},
    {2, 4, "Bud", 7, 1}, {2, 4, "Bee", 5, 2}, {2, 4, "Bud", 9, 1},
    {3, 1, "Bud", 1, 1}, {3, 1, "Bud", 3, 1}, {3, 1, "Bee", 5, 2},
    {3, 2, "Bee", 1, 2}, {3, 2, "Bee", 3, 2}, {3, 2, "Bud", 5, 1},
    {3, 3, "Bee", 1, 2}, {3, 3, "Bee", 3, 2}, {3, 3, "Bud", 5, 1},
    {3, 4, "Bud", 4, 1}, {3, 4, "Bud", 5, 1}, {3, 4, "Bee", 6, 2},
    {3, 5, "Bee", 7, 2}, {3, 5, "Bee", 9, 2}, {3, 5, "Bud", 2, 1},
    {4, 1, "Bee", 4, 2}, {4, 1, "Bee", 6, 2}, {4, 1, "SpiderToxin", 2, 3},
    {5, 1, "Spider", 1, 4}, {5, 1, "Spider", 3, 4}, {5, 1, "Egglet", 4, 5}, {5, 1, "Egglet", 6, 5}, {5, 1, "Egglet", 7, 5}, {5, 1, "Egglet", 9, 5},
    {5, 2, "Spider", 1, 4}, {5, 2, "Spider", 3, 4},
    {5, 3, "Spider", 1, 4}, {5, 3, "Spider", 2, 4}, {5, 3, "Spider", 3, 4}, {5, 3, "Egglet", 4, 5}, {5, 3, "Egglet", 6, 5}, {5, 3, "Egglet", 7, 5}, {5, 3, "Egglet", 9, 5},
    {6, 1, "Spider", 1, 4}, {6, 1, "Spider", 3, 4},
    {6, 2, "Spider", 1, 4}, {6, 2, "Spider", 2, 4}, {6, 2, "Spider", 3, 4}, {6, 2, "Egglet", 4, 5}, {6, 2, "Egglet", 6, 5}, {6, 2, "Egglet", 7, 5}, {6, 2, "Egglet", 9, 5},
    {6, 3, "Spider", 1, 4}, {6, 3, "Spider", 3, 4}, {6, 3, "Bee", 2, 2}, {6, 3, "Bee", 4, 2}, {6, 3, "Bee", 6, 2},
    {6, 4, "Bud", 1, 1}, {6, 4, "Bud", 2, 1}, {6, 4, "Bud", 3, 1}, {6, 4, "Egglet", 4, 5}, {6, 4, "Egglet", 6, 5}, {6, 4, "Egglet", 7, 5}, {6, 4, "Egglet", 9, 5},
    {7, 1, "Spider", 4, 4}, {7, 1, "Spider", 6, 4}, {7, 1, "Bumble", 2, 6},
    {8, 1, "Bee", 2, 2}, {8, 1, "Egglet", 4, 5}, {8, 1, "Egglet", 6, 5}, {8, 1, "Egglet", 7, 5}, {8, 1, "Egglet", 9, 5},
    {8, 2, "Bud", 1, 1}, {8, 2, "Bud", 2, 1}, {8, 2, "Bud", 3, 1}, {8, 2, "Bee", 5, 2}, {8, 2, "Spider", 4, 4}, {8, 2, "Spider", 6, 4},
    {8, 3, "Spider", 1, 4}, {8, 3, "Spider", 3, 4}, {8, 3, "Egglet", 4, 5}, {8, 3, "Egglet", 6, 5}, {8, 3, "Egglet", 7, 5}, {8, 3, "Egglet", 9, 5},
    {8, 4, "Spider", 1, 4}, {8, 4, "Spider", 2, 4}, {8, 4, "Spider", 3, 4}, {8, 4, "Egglet", 4, 5}, {8, 4, "Egglet", 6, 5}, {8, 4, "Egglet", 7, 5}, {8, 4, "Egglet", 9, 5},
    {9, 1, "Bud", 4, 1}, {9, 1, "Bud", 6, 1}, {9, 1, "Bloom", 2, 7},
    {10, 1, "Bud", 1, 1}, {10, 1, "Bud", 2, 1}, {10, 1, "Bud", 3, 1}, {10, 1, "Egglet", 4, 5}, {10, 1, "Egglet", 6, 5}, {10, 1, "Egglet", 7, 5}, {10, 1, "Egglet", 9, 5},
    {10, 2, "Spider", 1, 4}, {10, 2, "Spider", 3, 4}, {10, 2, "Bee", 2, 2}, {10, 2, "Bee", 4, 2}, {10, 2, "Bee", 6, 2},
    {10, 3, "Spider", 1, 4}, {10, 3, "Spider", 3, 4}, {10, 3, "Egglet", 4, 5}, {10, 3, "Egglet", 6, 5}, {10, 3, "Egglet", 7, 5}, {10, 3, "Egglet", 9, 5},
    {10, 4, "Bud", 1, 1}, {10, 4, "Bud", 3, 1}, {10, 4, "Bud", 4, 1}, {10, 4, "Bud", 6, 1},
    {11, 1, "Bee", 4, 2}, {11, 1, "Bee", 6, 2}, {11, 1, "GolemEarth", 2, 8},
    {12, 1, "Scorpling", 1, 2}, {12, 1, "Scorpling", 3, 2},
    {13, 1, "Cacti", 1, 1}, {13, 1, "Cacti", 3, 1},
    {13, 2, "Cacti", 1, 1}, {13, 2, "Cacti", 3, 1},
    {13, 3, "Scorpling", 4, 2}, {13, 3, "Scorpling", 6, 2},
    {13, 4, "Scorpling", 4, 2}, {13, 4, "Scorpling", 6, 2}, {13, 4, "Cacti", 2, 1},
    {14, 1, "Cacti", 4, 1}, {14, 1, "Cacti", 6, 1}, {14, 1, "Scorpling", 2, 2},
    {14, 2, "Scorpling", 4, 2}, {14, 2, "Scorpling", 6, 2}, {14, 2, "Cacti", 2, 1},
    {14, 3, "Cacti", 4, 1}, {14, 3, "Cacti", 6, 1}, {14, 3, "Scorpling", 2, 2},
    {14, 4, "Cacti", 1, 1}, {14, 4, "Cacti", 3, 1},
    {15, 1, "Scorpling", 4, 2}, {15, 1, "Scorpling", 6, 2}, {15, 1, "Scorpion", 2, 9},
    {16, 1, "Gloom", 1, 10}, {16, 1, "Gloom", 2, 10}, {16, 1, "Gloom", 3, 10},
    {16, 2, "SunBlossom", 1, 1}, {16, 2, "SunBlossom", 3, 1},
    {16, 3, "SunBlossom", 1, 1}, {16, 3, "SunBlossom", 3, 1},
    {16, 4, "Gloom", 4, 10}, {16, 4, "Gloom", 5, 10}, {16, 4, "Gloom", 6, 10},
    {17, 1, "Gloom", 1, 10}, {17, 1, "Gloom", 2, 10}, {17, 1, "Gloom", 3, 10},
    {17, 2, "Gloom", 1, 10}, {17, 2, "Gloom", 2, 10}, {17, 2, "Gloom", 3, 10},
    {17, 3, "SunBlossom", 1, 1}, {17, 3, "SunBlossom", 3, 1},
    {17, 4, "SunBlossom", 4, 1}, {17, 4, "SunBlossom", 6, 1},
    {18, 1, "Cacti", 4, 1}, {18, 1, "Cacti", 6, 1}, {18, 1, "SunflowerFairy", 2, 7},
    {19, 1, "SunBlossom", 1, 1}, {19, 1, "SunBlossom", 2, 1}, {19, 1, "SunBlossom", 3, 1}, {19, 1, "Gloom", 4, 10}, {19, 1, "Gloom", 6, 10},
    {19, 2, "Scorpling", 1, 2}, {19, 2, "Scorpling", 2, 2}, {19, 2, "Scorpling", 3, 2}, {19, 2, "SunBlossom", 4, 1}, {19, 2, "SunBlossom", 6, 1},
    {19, 3, "Gloom", 1, 10}, {19, 3, "Gloom", 2, 10}, {19, 3, "Gloom", 3, 10}, {19, 3, "Cacti", 4, 1}, {19, 3, "Cacti", 6, 1},
    {19, 4, "SunBlossom", 1, 1}, {19, 4, "SunBlossom", 2, 1}, {19, 4, "Bud", 3, 1}, {19, 4, "Cacti", 4, 1}, {19, 4, "Cacti", 6, 1},
    {20, 1, "SunBlossom", 4, 1}, {20, 1, "SunBlossom", 6, 1}, {20, 1, "Cactus", 2, 11},
    {21, 1, "Gloom", 1, 10}, {21, 1, "Gloom", 2, 10}, {21, 1, "Gloom", 3, 10}, {21, 1, "Scorpling", 4, 2}, {21, 1, "Scorpling", 6, 2},
    {21, 2, "SunBlossom", 1, 1}, {21, 2, "SunBlossom", 2, 1}, {21, 2, "SunBlossom", 3, 1}, {21, 2, "Gloom", 4, 10}, {21, 2, "Gloom", 6, 10},
    {21, 3, "SunBlossom", 1, 1}, {21, 3, "SunBlossom", 2, 1}, {21, 3, "SunBlossom", 3, 1}, {21, 3, "Cacti", 4, 1}, {21, 3, "Cacti", 6, 1},
    {21, 4, "SunBlossom", 4, 1}, {21, 4, "SunBlossom", 5, 1}, {21, 4, "SunBlossom", 6, 1}, {21, 4, "Gloom", 1, 10}, {21, 4, "Gloom", 3, 10},
    {22, 1, "Gloom", 4, 10}, {22, 1, "Gloom", 6, 10}, {22, 1, "Shadow", 2, 12},
    {23, 1, "Spike", 1, 1}, {23, 1, "Spike", 3, 1},
    {24, 1, "Mushroom", 1, 13}, {24, 1, "Mushroom", 3, 13},
    {24, 2, "Spike", 1, 1}, {24, 2, "Spike", 3, 1},
    {24, 3, "Mushroom", 1, 13}, {24, 3, "Mushroom", 3, 13},
    {24, 4, "Spike", 1, 1}, {24, 4, "Spike", 3, 1}, {24, 4, "Mushroom", 4, 13}, {24, 4, "Mushroom", 6, 13},
    {25, 1, "Spike", 4, 1}, {25, 1, "Spike", 6, 1}, {25, 1, "Mushroom", 2, 2},
    {25, 2, "Spike", 1, 1}, {25, 2, "Spike", 3, 1}, {25, 2, "Mushroom", 4, 13}, {25, 2, "Mushroom", 6, 13},
    {25, 3, "Spike", 4, 1}, {25, 3, "Spike", 6, 1}, {25, 3, "Mushroom", 1, 13}, {25, 3, "Mushroom", 2, 13}, {25, 3, "Mushroom", 3, 13},
    {25, 4, "Spike", 1, 1}, {25, 4, "Spike", 3, 1},
    {26, 1, "Seed", 4, 4}, {26, 1, "Seed", 6, 4}, {26, 1, "Shell", 2, 14},
    {27, 1, "Ghost", 1, 2}, {27, 1, "Ghost", 3, 2},
    {27, 2, "Seed", 1, 4}, {27, 2, "Seed", 3, 4},
    {27, 3, "Ghost", 1, 2}, {27, 3, "Ghost", 3, 2},
    {27, 4, "Seed", 1, 4}, {27, 4, "Seed", 2, 4}, {27, 4, "Seed", 3, 4}, {27, 4, "Spike", 4, 1}, {27, 4, "Spike", 6, 1},
    {27, 5, "Seed", 1, 4}, {27, 5, "Seed", 2, 4}, {27, 5, "Seed", 3, 4}, {27, 5, "Ghost", 4, 2}, {27, 5, "Ghost", 6, 2},
    {28, 1, "Seed", 1, 4}, {28, 1, "Seed", 3, 4},
    {28, 2, "Seed", 1, 4}, {28, 2, "Seed", 2, 4}, {28, 2, "Seed", 3, 4}, {28, 2, "Ghost", 4, 2}, {28, 2, "Ghost", 6, 2},
    {28, 3, "Seed", 1, 4}, {28, 3, "Seed", 2, 4}, {28, 3, "Seed", 3, 4}, {28, 3, "Spike", 4, 1}, {28, 3, "Spike", 6, 1},
    {28, 4, "Ghost", 1, 2}, {28, 4, "Ghost", 2, 2}, {28, 4, "Ghost", 3, 2}, {28, 4, "Spike", 4, 1}, {28, 4, "Spike", 6, 1},
    {29, 1, "Ghost", 4, 2}, {29, 1, "Ghost", 6, 2}, {29, 1, "Fungi", 2, 15},
    {30, 1, "Seed", 1, 4}, {30, 1, "Seed", 2, 4}, {30, 1, "Seed", 3, 4}, {30, 1, "Mushroom", 4, 13}, {30, 1, "Mushroom", 6, 13},
    {30, 2, "Ghost", 1, 2}, {30, 2, "Ghost", 3, 2}, {30, 2, "Mushroom", 4, 13}, {30, 2, "Mushroom", 6, 13},
    {30, 3, "Ghost", 1, 2}, {30, 3, "Ghost", 3, 2}, {30, 3, "Spike", 4, 13}, {30, 3, "Spike", 6, 13},
    {30, 4, "Seed", 1, 4}, {30, 4, "Seed", 2, 4}, {30, 4, "Seed", 3, 4}, {30, 4, "Mushroom", 4, 13}, {30, 4, "Mushroom", 6, 13},
    {31, 1, "Spike", 4, 1}, {31, 1, "Spike", 6, 1}, {31, 1, "Sprout", 2, 16},
    {32, 1, "Seed", 1, 4}, {32, 1, "Seed", 2, 4}, {32, 1, "Seed", 3, 4}, {32, 1, "Ghost", 4, 2}, {32, 1, "Ghost", 5, 2}, {32, 1, "Ghost", 6, 2},
    {32, 2, "Ghost", 1, 4}, {32, 2, "Ghost", 2, 4}, {32, 2, "Ghost", 3, 4}, {32, 2, "Mushroom", 4, 13}, {32, 2, "Mushroom", 6, 13},
    {32, 3, "Seed", 1, 4}, {32, 3, "Seed", 2, 4}, {32, 3, "Seed", 3, 4}, {32, 3, "Spike", 4, 1}, {32, 3, "Spike", 6, 1},
    {32, 4, "Ghost", 1, 4}, {32, 4, "Ghost", 2, 4}, {32, 4, "Ghost", 3, 4}, {32, 4, "Mushroom", 4, 13}, {32, 4, "Mushroom", 6, 13},
    {33, 1, "Ghost", 4, 4}, {33, 1, "Ghost", 6, 4}, {33, 1, "HermitKing", 2, 17},
};

}  // namespace game
