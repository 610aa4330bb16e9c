// Enemy hit points, damage and the elite and boss tests.
#include "game/level/enemy_data_mgr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using game::EnemyDataMgr;

// Runs one stage test over stages 1 to 11 of a level and collects the hits in ascending order, so
// comparing the result with a full list catches a missing stage as well as an extra one. Stages
// outside that range are not probed here.
std::vector<int> Stages(int level, bool (*test)(int, int)) {
  std::vector<int> out;
  for (int s = 1; s <= 11; ++s) {
    if (test(level, s)) out.push_back(s);
  }
  return out;
}

TEST(EnemyDataMgrTest, EliteAndBossStagesOfEveryLevel) {
  const std::vector<int> common{4, 7, 9};
  const std::vector<int> wide{4, 5, 7, 8, 9};
  for (int level = 1; level <= 15; ++level) {
    SCOPED_TRACE(level);
    // Level 15 has its own layout: the boss is at stage 10, and stage 11 must be neither elite nor
    // boss.
    if (level == 15) {
      EXPECT_EQ(Stages(level, EnemyDataMgr::IsEliteSeg), (std::vector<int>{4, 6, 7, 8}));
      EXPECT_EQ(Stages(level, EnemyDataMgr::IsBossSeg), (std::vector<int>{10}));
    } else if (level == 4 || level == 8 || level == 12) {
      EXPECT_EQ(Stages(level, EnemyDataMgr::IsEliteSeg), wide);
      EXPECT_EQ(Stages(level, EnemyDataMgr::IsBossSeg), (std::vector<int>{11}));
    } else {
      EXPECT_EQ(Stages(level, EnemyDataMgr::IsEliteSeg), common);
      EXPECT_EQ(Stages(level, EnemyDataMgr::IsBossSeg), (std::vector<int>{11}));
    }
  }
}

// Each call puts one argument out of range and keeps the other plausible: stage 4 is elite on
// levels 1 to 15, so level 0 alone must make the first call false.
TEST(EnemyDataMgrTest, StageTestsOutsideTheTablesAreFalse) {
  EXPECT_FALSE(EnemyDataMgr::IsEliteSeg(0, 4));
  EXPECT_FALSE(EnemyDataMgr::IsEliteSeg(1, 12));
  EXPECT_FALSE(EnemyDataMgr::IsBossSeg(16, 11));
  EXPECT_FALSE(EnemyDataMgr::IsBossSeg(1, -1));
}

TEST(EnemyDataMgrTest, NameTestsAreByContainment) {
  struct Case {
    const char* name;
    bool elite, boss;
  };
  // The enemy's name must contain a listed name, not the reverse: "SpiderToxin(Clone)" still
  // counts as elite, while plain "Spider" stays normal.
  const Case cases[] = {
      {"Cacti", false, false},       {"Cactus", true, false},       {"Spider", false, false},
      {"SpiderToxin", true, false},  {"SpiderToxin(Clone)", true, false},
      {"GolemEarth", false, true},   {"HermitKing_2", false, true}, {"Bud", false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EnemyDataMgr::IsEliteEnemy(c.name), c.elite) << c.name;
    EXPECT_EQ(EnemyDataMgr::IsBoss(c.name), c.boss) << c.name;
    EXPECT_EQ(EnemyDataMgr::IsNormalEnemy(c.name), !c.elite && !c.boss) << c.name;
  }
}

TEST(EnemyDataMgrTest, HitPoints) {
  struct Case {
    int level, stage;
    const char* name;
    int hp;
  };
  // At level 1 stage 4 the elite has four times the Bee's points (4000 against 1000); at stage 11
  // the boss has six times (37500 against 6250).
  const Case cases[] = {
      {1, 1, "Bud", 125},         {1, 4, "Bee", 1000},           {1, 4, "SpiderToxin", 4000},
      {1, 6, "Spider", 312},      {1, 11, "Bee", 6250},          {1, 11, "GolemEarth", 37500},
      {2, 1, "Scorpling", 250},   {3, 11, "HermitKing", 93750},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EnemyDataMgr::GetEnemyHp(c.level, c.stage, c.name), c.hp)
        << "level " << c.level << " stage " << c.stage << " " << c.name;
  }
}

TEST(EnemyDataMgrTest, Damage) {
  struct Case {
    int level;
    const char* name;
    int damage;
  };
  const Case cases[] = {{1, "Bud", 10}, {1, "Bumble", 12}, {1, "GolemEarth", 13}, {3, "HermitKing", 39}};
  for (const auto& c : cases) EXPECT_EQ(EnemyDataMgr::GetEnemyDamage(c.level, c.name), c.damage) << c.name;
  // Level 3 gives three times the level 1 values above: 10, 12 and 13 become 30, 36 and 39.
  EXPECT_EQ(EnemyDataMgr::GetNormalEnemyDamage(3), 30);
  EXPECT_EQ(EnemyDataMgr::GetElimitEnemyDamage(3), 36);
  EXPECT_EQ(EnemyDataMgr::GetBossEnemyDamage(3), 39);
}

}  // namespace
