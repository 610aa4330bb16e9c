// Leaving a run at any moment (a win, a loss or giving up all go back through the menu)
// leaves no object, timer or tween of the run behind.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "framework/timer.h"
#include "game/enemy/enemy_bullet.h"
#include "game/enemy/enemy_run.h"
#include "game/level/main_level_show.h"
#include "game/level/run_context.h"
#include "game/level/run_dump.h"
#include "game/level/run_player.h"
#include "game/player/input_panel.h"
#include "game/player/run_views.h"
#include "game/screens/game_view.h"
#include "game/screens/in_game_view.h"
#include "tests/game/level/level_run_fixture.h"

namespace {

using game::SegStep;

class LeaveRunTest : public level_test::LevelRunFixture {
 protected:
  struct Counts {
    size_t objects, components, timers;
  };
  // The menu as it stands right after entering it, without its backdrop (whose blocks come
  // and go as it runs).
  Counts Menu() {
    game::allGlobal::stageSc->EnterMainView();
    Frames(1);
    for (engine::GameObject* g : eng().scene().roots())
      if (!g->IsDestroyed() && g->GetComponent<game::MainLevelShow>()) engine::Destroy(g);
    Frames(2);  // destroyed objects are freed at the end of a frame
    size_t components = 0;
    for (engine::GameObject* g : eng().scene().objects()) components += g->components().size();
    return {eng().scene().ObjectCount(), components, pexa::Timer::scheduler().timerArr().size()};
  }
};

TEST_F(LeaveRunTest, EveryMomentOfARunLeavesTheMenuAsItWas) {
  struct Moment {
    const char* name;
    std::function<void()> reach;
  };
  const Moment moments[] = {
      {"parkour", [this] { Frames(120); }},
      {"camera swinging into combat", [this] { ASSERT_TRUE(RunToStep(SegStep::combatCameraPrepare)); }},
      {"combat with enemies and rising blocks",
       [this] {
         ASSERT_TRUE(RunToStep(SegStep::combat));
         Frames(3);
       }},
      {"buff pickup waiting", [this] { WinCombat(); }},
      {"fall freeze",
       [this] {
         Frames(50);
         Level()->PlayerDrop(nullptr);
         Frames(5);
         ASSERT_EQ(eng().timeScale(), 0.0f);
       }},
      {"way to the finish",
       [this] {
         ASSERT_TRUE(RunToStep(SegStep::combat));
         Level()->passSegNum = 10;
         WinCombat();
         Frames(40);
       }},
  };
  // A first run sets what every later menu keeps (the novice screen's flag and the like).
  BeginControlled(1);
  Frames(10);
  const Counts menu = Menu();
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    BeginControlled(1);
    m.reach();
    Counts after = Menu();
    EXPECT_EQ(after.objects, menu.objects);
    EXPECT_EQ(after.components, menu.components);
    EXPECT_EQ(after.timers, menu.timers);
    EXPECT_EQ(eng().timeScale(), 1.0f);
    EXPECT_EQ(camera_->GetComponent<game::CameraSc>(), nullptr);
    EXPECT_FALSE(game::globalSc::levelMgr);
  }
}

// The run's parts and hooks are forgotten the moment the stage is cleared, not once their
// components are freed at the end of the frame: nothing of the run is reachable from the menu,
// even a part that stays alive (the main camera's run controller goes only then).
TEST_F(LeaveRunTest, LeavingARunForgetsItsPartsAndHooksAtOnce) {
  BeginControlled(1);
  ASSERT_TRUE(RunToStep(SegStep::combat));
  game::RunContext& run = game::RunContext::Get();
  ASSERT_TRUE(game::globalSc::playerSc && game::globalSc::levelMgr && game::globalSc::cameraSc &&
              game::globalSc::gameView && game::globalSc::inGameView && game::globalSc::InputPanel);
  ASSERT_TRUE(run.player.Get() && run.waveText && run.refreshCoin && run.combatAddShadow && run.getHeart);
  ASSERT_TRUE(run.links.isBornEnd && run.links.addBuffCore && run.dump.playerStats && run.dump.enemyBullets &&
              run.dump.buffs);
  ASSERT_NE(game::EnemyRun::Get().BarRoot(), nullptr) << "the enemies see the run";
  game::allGlobal::stageSc->EnterMainView();  // no frame has run: the run's objects still exist
  EXPECT_EQ(game::RunContext::Current(), nullptr);
  EXPECT_EQ(game::EnemyRun::Get().BarRoot(), nullptr) << "the enemies see no run";
  EXPECT_EQ(game::EnemyBullet::LiveCount(), 0);
  EXPECT_EQ(game::RunViews::FailCount(), 0);
  EXPECT_EQ(game::RunContext::Current(), nullptr) << "reading what a run keeps starts none";
  EXPECT_FALSE(game::globalSc::playerSc);
  EXPECT_FALSE(game::globalSc::levelMgr);
  EXPECT_FALSE(game::globalSc::cameraSc);
  EXPECT_FALSE(game::globalSc::gameView);
  EXPECT_FALSE(game::globalSc::inGameView);
  EXPECT_FALSE(game::globalSc::InputPanel);
  EXPECT_EQ(game::RunPlayer::Get(), nullptr);
  EXPECT_EQ(game::RunDump::Line(), R"({"level":null})");
  // The next run starts from nothing and registers its own parts.
  BeginControlled(2);
  ASSERT_NE(game::globalSc::levelMgr.Get(), nullptr);
  EXPECT_EQ(game::globalSc::levelMgr.Get()->curGameLevel, 2);
  EXPECT_TRUE(game::RunContext::Get().waveText);
}

}  // namespace
