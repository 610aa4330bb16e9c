// Damage numbers in a crowded fight: many hits on one enemy within one number's flight must
// stay readable, so no number may lie more than kArcMaxCover (a fifth) under another number
// over the same target. A fifth hides at most a digit's edge of a two- or three-digit number;
// from one start point, as the numbers first flew, they covered each other almost whole.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/core/random.h"
#include "game/player/floating_arc.h"
#include "tests/game/player/player_fixture.h"

namespace {

class FloatingNumbersTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    sc_ = MakePlayer();
    sc_->gameObject()->GetComponent<engine::Rigidbody>()->isKinematic = true;
    MakeLevel(game::SegStep::combat);
  }
  // The numbers in flight: every text on the information layer but the life bar's.
  std::vector<pexa::Text2D*> Numbers() {
    std::vector<pexa::Text2D*> out;
    pexa::Sprite2D* layer = game::RunViews::InfoLayer();
    for (pexa::SpriteSc* s : layer->gameobject()->GetComponentsInChildren<pexa::SpriteSc>())
      if (auto* t = dynamic_cast<pexa::Text2D*>(s->spriteClass());
          t && !s->gameObject()->IsDestroyed() && t != sc_->combatModule->hpNum.Get())
        out.push_back(t);
    return out;
  }
  // The largest share of one number under another, of the numbers now in flight.
  float WorstCover() {
    float worst = 0;
    const auto n = Numbers();
    for (size_t i = 0; i < n.size(); ++i)
      for (size_t j = i + 1; j < n.size(); ++j)
        worst = std::max(worst, game::BoxCover(n[i]->posVec(), {n[i]->width(), n[i]->height()}, n[j]->posVec(),
                                               {n[j]->width(), n[j]->height()}));
    return worst;
  }
  game::PlayerSc* sc_ = nullptr;
};

TEST_F(FloatingNumbersTest, NumbersOnOneTargetStayReadableInACrowd) {
  engine::GameObject* enemy = engine::GameObject::Create("enemy");
  owned_.emplace_back(enemy);
  enemy->transform().SetPosition(engine::Vec3(30, 0, 0));
  struct Case {
    const char* what;
    int framesApart;  // between two hits
    float criticalRate;
  };
  const Case cases[] = {
      {"darts, clones and a weapon: a hit every other frame", 2, 0.25f},
      {"a hit every frame, half of them critical", 1, 0.5f},
      {"three hits in one frame, then a pause", 0, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Random::Seed(7);
    sc_->playerData.criticalRate = c.criticalRate;
    float worst = 0;
    size_t most = 0;
    for (int hit = 0; hit < 30; ++hit) {
      sc_->combatModule->TakeDamage(enemy, 120 + hit, false);
      if (c.framesApart == 0 && hit % 3 != 2) continue;
      Frames(c.framesApart == 0 ? 6 : c.framesApart);
      worst = std::max(worst, WorstCover());
      most = std::max(most, Numbers().size());
    }
    std::printf("[ figure ] %s: up to %zu numbers at once, worst cover %.2f\n", c.what, most, worst);
    EXPECT_GT(most, 3u) << "a crowd of numbers";
    EXPECT_LE(worst, game::kArcMaxCover);
    Frames(20);  // all landed
    EXPECT_TRUE(Numbers().empty());
  }
}

TEST_F(FloatingNumbersTest, NumbersOverDifferentTargetsDoNotPushEachOtherUp) {
  engine::GameObject* a = engine::GameObject::Create("a");
  engine::GameObject* b = engine::GameObject::Create("b");
  owned_.emplace_back(a);
  owned_.emplace_back(b);
  // Two enemies at the same spot: each one's first number starts at the hit point.
  pexa::Text2D* t = pexa::Text2D::Create();
  game::RunViews::InfoLayer()->AddChild(t);
  t->text("10");
  const engine::Vec2 start(300, 400);
  EXPECT_EQ(game::FlyArcOver(a, t, start, 25), start);
  pexa::Text2D* u = pexa::Text2D::Create();
  game::RunViews::InfoLayer()->AddChild(u);
  u->text("10");
  EXPECT_EQ(game::FlyArcOver(b, u, start, 25), start);
  pexa::Text2D* v = pexa::Text2D::Create();
  game::RunViews::InfoLayer()->AddChild(v);
  v->text("10");
  EXPECT_LT(game::FlyArcOver(a, v, start, 25).y, start.y) << "the second number over a climbs a row";
  Frames(20);
}

}  // namespace
