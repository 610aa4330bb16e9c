// A long combat of level 1 with the real player, camera and run controller: the combat camera
// glides at the world drift, and the player who does not steer must keep its place on the
// screen rather than sink off its bottom.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/rigidbody.h"
#include "game/player/player_control_module.h"
#include "game/player/player_sc.h"
#include "tests/game/level/level_run_fixture.h"

namespace {

using game::PlayerControlConfig;

class PlayerCombatDriftTest : public level_test::LevelRunFixture {};

TEST_F(PlayerCombatDriftTest, ThePlayerKeepsItsPlaceOnTheScreenThroughALongCombat) {
  game::LevelMgr* level = BeginControlled(1);
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(RunToStep(game::SegStep::combat));
  ASSERT_EQ(Cam()->curState, game::CameraState::stayCombat);
  game::PlayerSc* sc = game::globalSc::playerSc.Get();
  ASSERT_NE(sc, nullptr);
  const float h = pexa::Stage::height();
  const float startY = pexa::Stage::WorldPosToStage(game::RunPlayer::Position()).y;
  float lowest = startY, highest = startY;
  for (int f = 0; f < 2000; ++f) {
    Frames(1);
    sc->playerData.hp = sc->playerData.maxHp();  // the stand-in enemies may shoot; stay alive
    ASSERT_EQ(level->curStep, game::SegStep::combat) << "frame " << f;
    const float y = pexa::Stage::WorldPosToStage(game::RunPlayer::Position()).y;
    lowest = std::max(lowest, y);
    highest = std::min(highest, y);
  }
  RecordProperty("start_screen_share", std::to_string(startY / h));
  RecordProperty("lowest_screen_share", std::to_string(lowest / h));
  RecordProperty("highest_screen_share", std::to_string(highest / h));
  // Inside the band the combat steering keeps it in, and barely moved from where it began.
  EXPECT_GE(highest, PlayerControlConfig::combatMoveUpDelta * h);
  EXPECT_LE(lowest, PlayerControlConfig::combatMoveDownDelta * h);
  EXPECT_LT(lowest - highest, 0.02f * h);
}

}  // namespace
