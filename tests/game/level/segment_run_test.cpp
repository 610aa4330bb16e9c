// The real player runs each test segment straight down the middle, steering nothing: the
// mushrooms must carry it over every gap and no hazard may reach the middle lane, so it
// arrives at the combat without a fall or a hit.
#include <gtest/gtest.h>

#include "game/player/player_sc.h"
#include "tests/game/level/level_run_fixture.h"

namespace {

class SegmentRunTest : public level_test::LevelRunFixture {};

TEST_F(SegmentRunTest, EveryTestSegmentRunsCleanDownTheMiddle) {
  struct Case {
    int level;
    game::SegType theme;
  };
  for (Case c : {Case{1, game::SegType::glass}, Case{2, game::SegType::desert}, Case{3, game::SegType::sea}}) {
    SCOPED_TRACE(game::SegTypeName(c.theme));
    game::LevelMgr* level = BeginControlled(c.level);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(RunToStep(game::SegStep::enterCombat, 3000));
    EXPECT_EQ(level->curSegType, c.theme);
    EXPECT_EQ(level->fallNum, 0);
    game::PlayerSc* player = game::globalSc::playerSc.Get();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->playerData.hp, player->playerData.maxHp()) << "a hazard reached the middle lane";
    EXPECT_GT(level->gameCoinNum, 0) << "the coin lines lie on the way";
    game::allGlobal::stageSc->EnterMainView();
    Frames(2);
  }
}

}  // namespace
