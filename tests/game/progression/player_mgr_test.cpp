// Account level and experience.
#include "game/flow/shell_reset.h"
#include "game/progression/player_mgr.h"

#include <gtest/gtest.h>

#include "game/progression/all_global.h"

namespace {

using game::allGlobal;
using game::PlayerMgr;

class PlayerMgrTest : public ::testing::Test {
 protected:
  // The tests write straight into the global record, so it is reset before and after each one.
  void SetUp() override { game::ResetShellState(); }
  void TearDown() override { game::ResetShellState(); }
};

TEST_F(PlayerMgrTest, NeededExperienceByLevel) {
  // The need rises by 1000 a level up to level 3 and by 500 after it: level 70 needs 3000 + 67 *
  // 500 = 36500.
  const std::pair<int, int> cases[] = {{1, 1000}, {2, 2000}, {3, 3000}, {4, 3500}, {5, 4000}, {70, 36500}};
  for (auto [level, need] : cases) {
    allGlobal::storage.playerLevel = level;
    EXPECT_EQ(PlayerMgr::upgradeNeedExp(), need) << level;
  }
}

TEST_F(PlayerMgrTest, AddExpGainsAtMostOneLevelAndKeepsTheSurplus) {
  struct Case {
    int level, exp, add, wantLevel, wantExp;
  };
  // In the first row 5000 - 1000 leaves 4000. That is more than the 2000 level 2 needs, yet the
  // level stays at 2. The last row stops one point short of 3500.
  const Case cases[] = {
      {1, 0, 5000, 2, 4000},  // one level per call
      {1, 0, 999, 1, 999},    {1, 500, 500, 2, 0},  // exactly the need
      {3, 2999, 1, 4, 0},     {4, 0, 3499, 4, 3499},
  };
  for (const auto& c : cases) {
    auto& s = allGlobal::storage;
    s.playerLevel = c.level;
    s.playerExp = c.exp;
    PlayerMgr::AddExp(c.add);
    EXPECT_EQ(s.playerLevel, c.wantLevel) << c.level << "+" << c.add;
    EXPECT_EQ(s.playerExp, c.wantExp) << c.level << "+" << c.add;
  }
}

}  // namespace
