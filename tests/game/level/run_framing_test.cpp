// How the run camera frames the parkour: the share of the screen below the character's feet
// (track already passed) and above the far track (sky), projected with the real run camera
// following the real player in level 1. Printed with and without the run lens; combat and the
// menu keep the centred lens.
#include <gtest/gtest.h>

#include <cstdio>

#include "game/level/run_framing.h"
#include "tests/game/level/level_run_fixture.h"

namespace {

class RunFramingTest : public level_test::LevelRunFixture {
 protected:
  struct Shares {
    float belowFeet, sky;
  };
  static Shares Measure() {
    const float h = pexa::Stage::height();
    const engine::Vec3 feet = game::RunPlayer::Position();
    const float feetY = pexa::Stage::WorldPosToStage(feet).y;
    const float farY = pexa::Stage::WorldPosToStage(feet + engine::Vec3(2000, 0, 0)).y;
    return {1 - feetY / h, farY / h};
  }
};

TEST_F(RunFramingTest, TheTrackAheadFillsTheScreenBelowTheSky) {
  ASSERT_NE(BeginControlled(1), nullptr);
  ASSERT_TRUE(RunUntil([] { return game::RunPlayer::Position().x > 60; }, 400));
  ASSERT_EQ(Cam()->curState, game::CameraState::run);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  EXPECT_FLOAT_EQ(cam->lensShift.y, game::RunFraming::kRunLensShift);
  const Shares run = Measure();
  cam->lensShift.y = 0;
  const Shares centred = Measure();
  cam->lensShift.y = game::RunFraming::kRunLensShift;
  std::printf("parkour framing at %dx%d: below the feet %.3f (centred lens %.3f), sky %.3f (centred lens %.3f)\n",
              engine::Screen::width, engine::Screen::height, run.belowFeet, centred.belowFeet, run.sky, centred.sky);
  RecordProperty("below_feet_share", std::to_string(run.belowFeet));
  RecordProperty("below_feet_share_centred", std::to_string(centred.belowFeet));
  RecordProperty("sky_share", std::to_string(run.sky));
  // About a quarter of the screen shows track already passed (38 % with a centred lens), and the
  // sky stays about two fifths.
  EXPECT_LT(run.belowFeet, 0.26f);
  EXPECT_LT(run.sky, 0.41f);

  // Combat is framed by the centred lens its screen band is measured on.
  ASSERT_TRUE(RunToStep(game::SegStep::combat));
  EXPECT_EQ(cam->lensShift.y, 0.0f);
  game::allGlobal::stageSc->EnterMainView();
  Frames(2);
  EXPECT_EQ(cam->lensShift.y, 0.0f) << "the menu's backdrop keeps a centred lens";
}

}  // namespace
