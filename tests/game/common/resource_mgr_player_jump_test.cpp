// The player model's mass decides how far a mushroom throws it: the impulse is fixed, so a
// wrong mass makes the parkour gaps impossible (too short) or the landings overshoot.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/physics/rigidbody.h"
#include "game/flow/shell_reset.h"
#include "game/common/resource_mgr.h"
#include "tests/support/engine_fixture.h"

namespace {

// Runs like the player's movement: never slower than 50 forward, 200 extra fall acceleration.
struct RunLikeThePlayer : engine::ComponentT<RunLikeThePlayer> {
  bool jumped = false;
  int airSteps = 0;
  float takeOffX = 0, landX = 0;
  bool landed = false;
  void FixedUpdate() override {
    auto* rb = gameObject()->GetComponent<engine::Rigidbody>();
    engine::Vec3 v = rb->velocity();
    if (!jumped) {
      jumped = true;
      takeOffX = transform().position().x;
      rb->SetVelocity(engine::Vec3(std::max(v.x, 50.0f), 0, 0));
      rb->AddForce(engine::Vec3(53, 155, 0), engine::ForceMode::Impulse);
      return;
    }
    if (landed) return;
    rb->SetVelocity(engine::Vec3(std::max(v.x, 50.0f), v.y, 0));
    rb->AddForce(engine::Vec3(0, -200, 0), engine::ForceMode::Acceleration);
    ++airSteps;
    if (airSteps > 2 && transform().position().y <= 0) {
      landed = true;
      landX = transform().position().x;
    }
  }
};

class PlayerJumpTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    game::ResetShellState();
    engine::SetLogSink([](const std::string&) {});  // the parkour segments are not in yet
    game::ResourceMgr::LoadResource();
    engine::SetLogSink(nullptr);
  }
  void TearDown() override {
    game::ResetShellState();
    EngineFixture::TearDown();
  }
};

TEST_F(PlayerJumpTest, MushroomImpulseClearsAGapOfAboutForty) {
  engine::GameObject* p = game::InstantiateModel(game::ResourceMgr::kivaroPref);
  ASSERT_NE(p, nullptr);
  p->transform().SetPosition(engine::Vec3(0, 0, 0));
  auto* run = p->AddComponent<RunLikeThePlayer>();
  for (int i = 0; i < 200 && !run->landed; ++i) Frames(1);
  ASSERT_TRUE(run->landed);
  float distance = run->landX - run->takeOffX;
  RecordProperty("distance", std::to_string(distance));
  EXPECT_GT(distance, 36.0f);
  EXPECT_LT(distance, 46.0f);
  EXPECT_GT(run->airSteps, 20);  // long enough to read as a jump
}

}  // namespace
