// The end of a run pays into the record; a record already at the top of its range stays there.
#include "game/screens/run_payout.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/game/progression/progression_fixture.h"

namespace {

class RunPayoutTest : public progression_test::ProgressionFixture {};

TEST_F(RunPayoutTest, FullCountersStayFull) {
  rec().coinNum = rec().diamondNum = INT32_MAX;
  rec().playerLevel = INT32_MAX;
  rec().playerExp = INT32_MAX - 5;
  rec().scrollNumArr[3] = INT32_MAX;
  game::RunLoot loot;
  loot.coins = loot.diamonds = loot.exp = 1000;
  loot.scrollId = 3;
  loot.scrollNum = 2;
  game::RunPayout::PayPrize(loot, false);
  game::RunPayout::PayScrolls(loot);
  EXPECT_EQ(rec().coinNum, INT32_MAX);
  EXPECT_EQ(rec().diamondNum, INT32_MAX);
  EXPECT_EQ(rec().playerLevel, INT32_MAX);
  EXPECT_EQ(rec().playerExp, 0);  // the whole need paid, no level past the top
  EXPECT_EQ(rec().scrollNumArr[3], INT32_MAX);
  EXPECT_TRUE(FileMatchesRecord());
}

}  // namespace
