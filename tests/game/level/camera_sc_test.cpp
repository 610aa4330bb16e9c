// The run camera: its start, the follow rule of each state, the view changes and the fall.
#include <gtest/gtest.h>

#include "game/level/camera_sc.h"
#include "game/level/game_config.h"
#include "tests/game/level/world_fixture.h"

namespace {

using game::CameraState;

// Tests the camera component by moving the player, advancing frames and reading back the camera's
// position, near plane and state. Add attaches the component and lets one frame pass before a test
// looks at it. The expected positions are the player's position plus the component's current
// offset, and the states differ in how closely and on which axes that sum is followed.
class CameraScTest : public level_test::WorldFixture {
 protected:
  game::CameraSc* Add() {
    game::CameraSc* sc = camera_->AddComponent<game::CameraSc>();
    Frames(1);
    return sc;
  }
  engine::Vec3 CamPos() { return camera_->transform().position(); }
  float Near() { return camera_->GetComponent<engine::Camera>()->nearClipPlane; }
  static void ExpectNear(const engine::Vec3& a, const engine::Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
  }
};

TEST_F(CameraScTest, StartsBehindThePlayerAndClosesAFifthOfTheGapWhileRunning) {
  game::CameraSc* sc = Add();
  ExpectNear(sc->curVec, engine::Vec3(-19.12f, 10.18f, 0.1f));
  EXPECT_EQ(Near(), 10);
  EXPECT_EQ(CamPos().z, 0);
  MovePlayer(engine::Vec3(10, 2, 3));
  float x = CamPos().x;
  // The target is computed after the player's jump but before the frame, so the next check sees
  // exactly one step of easing: a gap of 10 would shrink by 2.
  float targetX = Player()->transform().position().x + sc->curVec.x;
  Frames(1);
  EXPECT_NEAR(CamPos().x, x + (targetX - x) * 0.2f, 1e-3);
  // Height is taken over in full within the same step, without the easing used along x.
  EXPECT_NEAR(CamPos().y, 2 + sc->curVec.y, 1e-3);
  EXPECT_EQ(CamPos().z, 0) << "keeps to the middle lane";
}

TEST_F(CameraScTest, CombatViewArrivesAfter500MsThenGlidesAtRunningSpeed) {
  game::CameraSc* sc = Add();
  int arrived = 0;
  sc->SwitchCamera(CameraState::enterCombat, [&] { ++arrived; });
  EXPECT_EQ(sc->curState, CameraState::enterCombat);
  EXPECT_EQ(Near(), 10);
  // Brackets the arrival: not yet after 24 frames, done by the 26th. The near plane and the state
  // change with the arrival, not with the request.
  Frames(24);
  EXPECT_EQ(arrived, 0);
  Frames(2);
  EXPECT_EQ(arrived, 1);
  EXPECT_EQ(sc->curState, CameraState::stayCombat);
  EXPECT_EQ(Near(), 28);
  ExpectNear(sc->curVec, game::CameraSc::AimOffset(game::GameConfig::combatCameraVec));
  ExpectNear(camera_->transform().eulerAngles(), game::CameraSc::AimAngles(game::GameConfig::combatCameraRot), 0.05f);
  // The same advance every step, whatever the player does.
  for (float push : {0.0f, 5.0f, -3.0f}) {
    float x = CamPos().x;
    MovePlayer(engine::Vec3(push, 0, 1));
    Frames(1);
    // A follow rule would turn the push of 5 into extra advance; here the step must equal the
    // drift alone.
    EXPECT_NEAR(CamPos().x - x, game::RunPlayer::Drift(), 1e-4);
    EXPECT_EQ(CamPos().z, 0);
  }
  // More frames after the arrival show that the callback does not fire again.
  Frames(10);
  EXPECT_EQ(arrived, 1);
}

TEST_F(CameraScTest, ASecondChangeAbandonsTheFirstAndTheSameStateDoesNothing) {
  game::CameraSc* sc = Add();
  int sameCalls = 0;
  sc->SwitchCamera(CameraState::run, [&] { ++sameCalls; });
  Frames(30);
  // A request for the current state drops its callback, so a caller must not wait for it.
  EXPECT_EQ(sameCalls, 0);

  int first = 0, second = 0;
  sc->SwitchCamera(CameraState::enterCombat, [&] { ++first; });
  // Ten frames are well short of the arrival, so the first change is still under way when the
  // second replaces it.
  Frames(10);
  sc->SwitchCamera(CameraState::buff, [&] { ++second; });
  EXPECT_EQ(Near(), 1);
  Frames(40);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(sc->curState, CameraState::buff);
  // The buff view sits exactly on the player, lateral offset included.
  MovePlayer(engine::Vec3(1, 0, 2.5f));
  Frames(1);
  ExpectNear(CamPos(), Player()->transform().position() + sc->curVec);

  // Back to run: set at once with the near plane 1, 10 on arrival.
  int back = 0;
  sc->SwitchCamera(CameraState::drop, [&] { ++back; });  // any other state counts as run
  EXPECT_EQ(sc->curState, CameraState::run);
  EXPECT_EQ(Near(), 1);
  Frames(30);
  EXPECT_EQ(back, 1);
  EXPECT_EQ(Near(), 10);
}

TEST_F(CameraScTest, DropFreshCameraOnlyInRunThenFollowsTheFallExactly) {
  game::CameraSc* sc = Add();
  sc->SwitchCamera(CameraState::enterCombat);
  // Waits until the combat view has settled, since the refusal is checked in stayCombat.
  Frames(30);
  sc->DropFreshCamera();
  EXPECT_EQ(sc->curState, CameraState::stayCombat) << "a fall in combat leaves the camera alone";
  sc->SwitchCamera(CameraState::run);
  Frames(30);
  Player()->transform().SetPosition(engine::Vec3(80, 50, 0));
  sc->DropFreshCamera();
  EXPECT_EQ(sc->curState, CameraState::drop);
  // Checked with no frame in between: the camera must jump to the falling player at once, even
  // over a distance this large.
  ExpectNear(CamPos(), Player()->transform().position() + sc->curVec);
  MovePlayer(engine::Vec3(1, -4, 1.5f));
  Frames(1);
  ExpectNear(CamPos(), Player()->transform().position() + sc->curVec);
  sc->DropAtGrid();
  EXPECT_EQ(sc->curState, CameraState::run);
  // Landing twice is harmless, the second call finds the run state and leaves it.
  sc->DropAtGrid();
  EXPECT_EQ(sc->curState, CameraState::run);
}

}  // namespace
