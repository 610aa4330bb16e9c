// A hit on the player is felt: a red flash at the screen's edge, a short jolt of the drawn
// picture only (the camera the follow and the steering rays read stays put) and a thud, once
// per hit that costs hit points, and nothing for a hit that costs none.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_device.h"
#include "engine/render/camera.h"
#include "game/level/camera_shake.h"
#include "game/player/player_sc.h"
#include "game/player/run_views.h"
#include "game/screens/hurt_flash.h"
#include "tests/game/level/level_run_fixture.h"

namespace screens_test {
namespace {

class HurtFeedbackTest : public level_test::LevelRunFixture {
 protected:
  game::PlayerSc* Player() { return game::globalSc::playerSc.Get(); }
  pexa::Image2D* Edge() {
    for (pexa::SpriteSc* s : pexa::Stage::stageSp->gameobject()->GetComponentsInChildren<pexa::SpriteSc>())
      if (s->gameObject()->name() == game::HurtFlash::kNodeName && !s->gameObject()->IsDestroyed())
        return dynamic_cast<pexa::Image2D*>(s->spriteClass());
    return nullptr;
  }
  static int Thuds() {
    auto fx = engine::AudioDevice::Get().ActiveEffects();
    return static_cast<int>(std::count(fx.begin(), fx.end(), std::string("hurt")));
  }
};

TEST_F(HurtFeedbackTest, AHitThatHurtsFlashesShakesAndSoundsOnce) {
  BeginControlled(1);
  Frames(5);
  game::PlayerSc* p = Player();
  engine::Camera* cam = engine::Camera::main();
  ASSERT_TRUE(p && cam);
  struct Case {
    const char* what;
    int32_t damage;
    bool felt;
  };
  const Case cases[] = {
      {"an enemy bullet", 10, true},
      {"a hit that costs nothing", 0, false},
      {"an obstacle", 25, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Frames(30);  // the last case's flash, shake and thud are over
    ASSERT_EQ(Thuds(), 0);
    const int32_t hurtBefore = game::RunViews::HurtCount();
    const engine::Vec3 camPos = cam->transform().position();
    const engine::Mat4 view = cam->ViewMatrix();
    const engine::Vec3 aim = cam->ScreenPointToRay(engine::Vec2(375, 667)).direction;
    p->combatModule->BeenHit(c.damage, true, false);
    EXPECT_EQ(game::RunViews::HurtCount() - hurtBefore, c.felt ? 1 : 0);
    EXPECT_EQ(Thuds(), c.felt ? 1 : 0);
    pexa::Image2D* edge = Edge();
    EXPECT_EQ(edge && edge->visible() && edge->alpha() > 0.5f, c.felt);
    // The shake moves the drawn picture only.
    EXPECT_EQ(cam->DrawViewMatrix() != cam->ViewMatrix(), c.felt);
    EXPECT_EQ(cam->transform().position(), camPos);
    EXPECT_EQ(cam->ViewMatrix(), view);
    EXPECT_EQ(cam->ScreenPointToRay(engine::Vec2(375, 667)).direction, aim);
    if (!c.felt) continue;
    if (edge) {
      EXPECT_NEAR(edge->width(), pexa::Stage::width(), 1) << "the flash covers the whole edge";
    }
    // Then everything settles; time scale or not, the picture is back on the camera.
    Frames(game::HurtFlash::kFadeMs / 20 + 2);
    EXPECT_FALSE(Edge() && Edge()->visible());
    EXPECT_EQ(cam->drawOffset, engine::Vec3(0));
    EXPECT_EQ(cam->DrawViewMatrix(), cam->ViewMatrix());
  }
}

TEST_F(HurtFeedbackTest, TheShakeFadesAndRestartsOnEveryHit) {
  // The shake's offsets: strongest at the hit, nothing once it is over.
  EXPECT_GT(glm::length(game::CameraShake::OffsetAt(0)), 0.5f * game::CameraShake::kAmplitude);
  EXPECT_EQ(game::CameraShake::OffsetAt(game::CameraShake::kDuration), engine::Vec3(0));
  for (float t = 0; t < game::CameraShake::kDuration; t += 0.05f) {
    const float fade = 1 - t / game::CameraShake::kDuration;
    EXPECT_LE(glm::length(game::CameraShake::OffsetAt(t)), 1.25f * game::CameraShake::kAmplitude * fade) << t;
  }
  BeginControlled(1);
  Frames(5);
  Player()->combatModule->BeenHit(5, true, false);
  Frames(8);
  Player()->combatModule->BeenHit(5, true, false);
  auto* shake = engine::Camera::main()->gameObject()->GetComponent<game::CameraShake>();
  ASSERT_TRUE(shake);
  EXPECT_EQ(shake->elapsed, 0.0f) << "a second hit starts the shake again";
}

}  // namespace
}  // namespace screens_test
