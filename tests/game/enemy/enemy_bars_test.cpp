// The hit-point bars: hidden until the first hit that does not kill, the bar at the hit
// points' share, the trailing bar catching up over 500 ms, gone with the enemy.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/script_driver.h"
#include "framework/sprite.h"
#include "tests/game/enemy/enemy_fixture.h"
#include "tests/support/ui_invariants.h"

namespace enemy_test {
namespace {

using game::EnemyBase;

class EnemyBarsTest : public EnemyFixture {};

TEST_F(EnemyBarsTest, OrdinaryAndEliteBars) {
  struct Case {
    const char* model;
    int behavior;
    bool wide;
  };
  for (const Case& c : {Case{"Bud", 1, false}, Case{"SpiderToxin", 3, true}, Case{"GolemEarth", 8, true}}) {
    SCOPED_TRACE(c.model);
    // A Ref rather than a raw pointer, because the enemy dies inside the loop body.
    engine::Ref<EnemyBase> e(Spawn(c.model, c.behavior, run_->Cell(2)));
    ASSERT_TRUE(UntilBorn(e));
    ASSERT_TRUE(e->hpBack) << "created when the birth ends";
    EXPECT_FALSE(e->hpBack->visible()) << "hidden until hit";
    // Held apart from the enemy so that the last check can still ask about the bar once its owner
    // is gone.
    engine::Ref<pexa::Image2D> back = e->hpBack;
    // Integer arithmetic: for a maximum of 125 this is 50, which leaves 75.
    int32_t lost = e->maxHp * 2 / 5;  // to 60 %
    EXPECT_FALSE(e->BeenShoot(lost));
    Frames(1);
    EXPECT_TRUE(back->visible());
    float r = static_cast<float>(e->hp) / static_cast<float>(e->maxHp);
    EXPECT_NEAR(e->hpBar->scaleX(), r, 1e-4f);
    EXPECT_GT(e->hpTween->scaleX(), r + 0.05f) << "the trailing bar lags";
    // 30 frames of 20 ms are 600 ms, just past the 500 ms catch-up.
    Frames(30);
    EXPECT_NEAR(e->hpTween->scaleX(), r, 1e-3f) << "and catches up within 500 ms";
    if (c.wide) {
      EXPECT_NEAR(back->x(), pexa::Stage::width() * 0.5f, 1e-3f);
      EXPECT_NEAR(back->y(), 160, 1e-3f);
      ASSERT_TRUE(e->hpNum);
      EXPECT_EQ(e->hpNum->text(), "60%");
      EXPECT_NEAR(e->hpNum->x(), 0.6f * back->width(), 0.5f);
      // Written directly, without a hit, so the text must follow hp on the next frame. At 5 % it
      // would sit at 0.05 of the width, but its position stops at 0.15.
      e->hp = e->maxHp / 20;
      Frames(1);
      EXPECT_EQ(e->hpNum->text(), "5%");
      EXPECT_NEAR(e->hpNum->x(), 0.15f * back->width(), 1e-3f) << "the text keeps clear of the tag";
    } else {
      EXPECT_FALSE(e->hpNum);
    }
    EXPECT_TRUE(e->BeenShoot(e->hp));
    Frames(1);
    EXPECT_FALSE(back) << "the bar goes with the enemy";
  }
}

}  // namespace
}  // namespace enemy_test

namespace enemy_test {
namespace {

// The wide bar's tag stands left of the bar, at the height of the run's pause button
// (InGameView: top-left corner at 25, 50): it must leave the button whole.
TEST_F(EnemyBarsTest, EliteAndBossTagsLeaveThePauseButtonClear) {
  pexa::Image2D* pause = pexa::Image2D::Create();
  pause->loadImage("inGameView/pauseBtn");
  const float px0 = 25, py0 = 50, px1 = px0 + pause->width(), py1 = py0 + pause->height();
  ASSERT_GT(pause->width(), 0);
  pause->Destroy();
  for (const char* model : {"SpiderToxin", "GolemEarth"}) {
    SCOPED_TRACE(model);
    engine::Ref<EnemyBase> e(Spawn(model, std::string(model) == "GolemEarth" ? 8 : 3, run_->Cell(2)));
    ASSERT_TRUE(UntilBorn(e));
    ASSERT_TRUE(e->hpBack);
    EXPECT_FALSE(e->BeenShoot(e->maxHp / 2));  // shows the bar
    Frames(1);
    const testing_support::UiLine* tag = nullptr;
    std::vector<testing_support::UiLine> ui = testing_support::ParseDumpUi(app::DumpUiLines());
    for (const auto& u : ui)
      if (u.picture == "inGameView/eliteTag" || u.picture == "inGameView/bossTag") tag = &u;
    ASSERT_TRUE(tag);
    const bool apart = tag->x + tag->w <= px0 || tag->x >= px1 || tag->y + tag->h <= py0 || tag->y >= py1;
    EXPECT_TRUE(apart) << tag->picture << " at (" << tag->x << ", " << tag->y << ", " << tag->w << " x " << tag->h
                       << ") over the button (" << px0 << ", " << py0 << ")-(" << px1 << ", " << py1 << ")";
    EXPECT_TRUE(e->BeenShoot(e->hp));
    Frames(1);
  }
}

}  // namespace
}  // namespace enemy_test

namespace enemy_test {
namespace {

// Elites and a boss fighting at once: their wide bars (with their tags) stack without
// overlapping, and a freed row is taken by the next one.
TEST_F(EnemyBarsTest, WideBarsOfSeveralElitesStackApart) {
  engine::Ref<EnemyBase> a(Spawn("SpiderToxin", 3, run_->Cell(1)));
  engine::Ref<EnemyBase> b(Spawn("GolemEarth", 8, run_->Cell(3)));
  ASSERT_TRUE(UntilBorn(a) && UntilBorn(b));
  ASSERT_TRUE(a->hpBack && b->hpBack);
  const float rowA = a->hpBack->y(), rowB = b->hpBack->y();
  EXPECT_NEAR(std::min(rowA, rowB), 160, 1e-3f) << "the first keeps its place";
  EXPECT_GE(std::fabs(rowA - rowB), a->hpBack->height() * 1.5f) << "tags included, no overlap";
  const float freed = rowA;
  EXPECT_TRUE(a->BeenShoot(a->hp));
  Frames(1);
  engine::Ref<EnemyBase> c(Spawn("SpiderToxin", 3, run_->Cell(1)));
  ASSERT_TRUE(UntilBorn(c));
  ASSERT_TRUE(c->hpBack);
  EXPECT_NEAR(c->hpBack->y(), freed, 1e-3f) << "the freed row is taken again";
  EXPECT_TRUE(b->BeenShoot(b->hp));
  EXPECT_TRUE(c->BeenShoot(c->hp));
  Frames(1);
}

}  // namespace
}  // namespace enemy_test

namespace enemy_test {
namespace {

// A crowded wave: ordinary enemies close together. Their small bars, as drawn, may touch but
// none covers another by more than a small share, each stays close over its own enemy, and
// the arrangement holds still from frame to frame while the crowd stands.
TEST_F(EnemyBarsTest, CrowdedOrdinaryBarsKeepApart) {
  std::vector<engine::Ref<EnemyBase>> crowd;
  const Vec3 at = run_->Cell(5);
  for (int i = 0; i < 8; ++i) crowd.emplace_back(Spawn("Bud", 1, at + Vec3(0.15f * (i % 4), 0, 0.1f * (i / 4))));
  for (auto& e : crowd) ASSERT_TRUE(UntilBorn(e));
  for (auto& e : crowd) EXPECT_FALSE(e->BeenShoot(1));  // shows every bar
  Frames(1);
  struct Rect {
    float x, y, w, h;
  };
  auto bars = [] {
    std::vector<Rect> out;
    for (const auto& u : testing_support::ParseDumpUi(app::DumpUiLines()))
      if (u.picture == "inGameView/hpBack") out.push_back({u.x, u.y, u.w, u.h});
    return out;
  };
  auto lift = [](EnemyBase* e) {
    return pexa::Stage::WorldPosToStage(e->burnPoint->transform().position()).y - e->hpUiUpY - e->hpBack->y();
  };
  auto lifts = [&] {
    std::vector<float> out;
    for (auto& e : crowd) out.push_back(lift(e.Get()));
    return out;
  };
  ASSERT_EQ(bars().size(), crowd.size());
  const float h = bars()[0].h;
  Frames(1);  // the first frame shown settles the crowd
  const std::vector<float> before = lifts();
  for (int frame = 0; frame < 20; ++frame) {
    SCOPED_TRACE(frame);
    std::vector<Rect> now = bars();
    ASSERT_EQ(now.size(), crowd.size());
    for (size_t i = 0; i < now.size(); ++i)
      for (size_t j = i + 1; j < now.size(); ++j) {
        const Rect &a = now[i], &b = now[j];
        const float ow = std::max(0.f, std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x));
        const float oh = std::max(0.f, std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y));
        EXPECT_LE(ow * oh, 0.15f * a.w * a.h) << "bars " << i << " and " << j << " at (" << a.x << ", " << a.y
                                              << ") and (" << b.x << ", " << b.y << ")";
      }
    for (auto& e : crowd) {
      const engine::Vec2 head = pexa::Stage::WorldPosToStage(e->burnPoint->transform().position());
      const float y = e->hpBack->y();
      EXPECT_NEAR(e->hpBack->x(), head.x, 1e-3f) << "over its own enemy";
      EXPECT_LE(y, head.y - e->hpUiUpY + 1e-3f) << "never below its place";
      EXPECT_GE(y, head.y - e->hpUiUpY - 10 * h) << "lifted only as far as the crowd needs";
    }
    Frames(1);
  }
  const std::vector<float> after = lifts();
  for (size_t i = 0; i < after.size(); ++i) EXPECT_NEAR(after[i], before[i], 1e-3f) << "no jitter, bar " << i;
  EXPECT_GT(*std::max_element(after.begin(), after.end()), h) << "the crowd did need lifting";
  // The crowd thins out: the one left alone comes back down over its enemy.
  for (size_t i = 0; i + 1 < crowd.size(); ++i) EXPECT_TRUE(crowd[i]->BeenShoot(crowd[i]->hp));
  Frames(2);
  EXPECT_LT(lift(crowd.back().Get()), h * 0.5f) << "alone, the bar sits over its enemy";
  EXPECT_TRUE(crowd.back()->BeenShoot(crowd.back()->hp));
  Frames(1);
}

}  // namespace
}  // namespace enemy_test
