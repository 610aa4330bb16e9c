// A record at the top of its range (a long play, or an edited save) takes rewards without
// wrapping round to a negative count: the counters stay at their largest value.
#include <gtest/gtest.h>

#include <climits>

#include "game/progression/player_mgr.h"
#include "game/progression/prop_type.h"
#include "game/common/counter_math.h"
#include "tests/game/progression/progression_fixture.h"

namespace {

using game::PropType;

TEST(SaturatedAdd, StopsAtTheEndsOfTheRange) {
  struct Case {
    int32_t counter;
    int64_t add, want;
  };
  const Case cases[] = {{5, 7, 12},
                        {INT32_MAX, 1, INT32_MAX},
                        {INT32_MAX - 3, 10, INT32_MAX},
                        {INT32_MIN, -1, INT32_MIN},
                        {0, INT64_MAX, INT32_MAX},
                        {-5, INT64_MIN, INT32_MIN},
                        {INT32_MAX, INT32_MIN, -1}};
  for (const Case& c : cases) EXPECT_EQ(game::SaturatedAdd(c.counter, c.add), c.want) << c.counter << "+" << c.add;
}

TEST(SaturatedElapsed, HeldAtTheEndsOfTheRange) {
  EXPECT_EQ(game::SaturatedElapsed(10, 3), 7);
  EXPECT_EQ(game::SaturatedElapsed(3, 10), -7);
  EXPECT_EQ(game::SaturatedElapsed(0, INT64_MIN), INT64_MAX);
  EXPECT_EQ(game::SaturatedElapsed(-2, INT64_MAX), INT64_MIN);
  EXPECT_EQ(game::SaturatedElapsed(INT64_MAX, INT64_MAX), 0);
}

class CountersAtTheTopTest : public progression_test::ProgressionFixture {};

TEST_F(CountersAtTheTopTest, RewardListsKeepFullCountersFull) {
  rec().coinNum = rec().diamondNum = rec().keyNum = INT32_MAX;
  rec().scrollNumArr[2] = INT32_MAX - 1;
  game::GrantPropList({{PropType::coin, "", 100},
                       {PropType::diamond, "", 100},
                       {PropType::key, "", 1},
                       {PropType::scroll, "2", 3}});
  EXPECT_EQ(rec().coinNum, INT32_MAX);
  EXPECT_EQ(rec().diamondNum, INT32_MAX);
  EXPECT_EQ(rec().keyNum, INT32_MAX);
  EXPECT_EQ(rec().scrollNumArr[2], INT32_MAX);
}

TEST_F(CountersAtTheTopTest, ExperienceAtTheHighestLevel) {
  struct Case {
    int32_t level, exp, add, wantLevel, wantExp;
  };
  const Case cases[] = {
      {INT32_MAX, 0, 5000, INT32_MAX, 5000},                   // the need is as large as an int goes
      {INT32_MAX, INT32_MAX, 1, INT32_MAX, 0},                 // full experience levels up no further
      {INT32_MAX / 500, INT32_MAX - 10, 100, INT32_MAX / 500 + 1, 0},  // level * 500 + 1500 is past an int
  };
  for (const Case& c : cases) {
    rec().playerLevel = c.level;
    rec().playerExp = c.exp;
    game::PlayerMgr::AddExp(c.add);
    EXPECT_EQ(rec().playerLevel, c.wantLevel) << c.level << "/" << c.exp << "+" << c.add;
    EXPECT_EQ(rec().playerExp, c.wantExp) << c.level << "/" << c.exp << "+" << c.add;
  }
}

}  // namespace
