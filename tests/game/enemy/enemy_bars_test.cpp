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
    engine::Ref<EnemyBase> e(Spawn(c.model, c.behavior, run_->Cell(2)));
    ASSERT_TRUE(UntilBorn(e));
    ASSERT_TRUE(e->hpBack) << "created when the birth ends";
    EXPECT_FALSE(e->hpBack->visible()) << "hidden until hit";
    engine::Ref<pexa::Image2D> back = e->hpBack;
    int32_t lost = e->maxHp * 2 / 5;  // to 60 %
    EXPECT_FALSE(e->BeenShoot(lost));
    Frames(1);
    EXPECT_TRUE(back->visible());
    float r = static_cast<float>(e->hp) / static_cast<float>(e->maxHp);
    EXPECT_NEAR(e->hpBar->scaleX(), r, 1e-4f);
    EXPECT_GT(e->hpTween->scaleX(), r + 0.05f) << "the trailing bar lags";
    Frames(30);
    EXPECT_NEAR(e->hpTween->scaleX(), r, 1e-3f) << "and catches up within 500 ms";
    if (c.wide) {
      EXPECT_NEAR(back->x(), pexa::Stage::width() * 0.5f, 1e-3f);
      EXPECT_NEAR(back->y(), 160, 1e-3f);
      ASSERT_TRUE(e->hpNum);
      EXPECT_EQ(e->hpNum->text(), "60%");
      EXPECT_NEAR(e->hpNum->x(), 0.6f * back->width(), 0.5f);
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
