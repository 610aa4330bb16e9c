// Leaving a run at any moment (a win, a loss or giving up all go back through the menu)
// leaves no object, timer or tween of the run behind.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "framework/timer.h"
#include "tests/game/level/level_run_fixture.h"

namespace {

using game::SegStep;

class LeaveRunTest : public level_test::LevelRunFixture {
 protected:
  struct Counts {
    size_t objects, components, timers;
  };
  Counts Now() {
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
  const Counts menu = Now();
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.name);
    BeginControlled(1);
    m.reach();
    EXPECT_GT(eng().scene().ObjectCount(), menu.objects);
    game::allGlobal::stageSc->EnterMainView();
    Counts after = Now();
    EXPECT_EQ(after.objects, menu.objects);
    EXPECT_EQ(after.components, menu.components);
    EXPECT_EQ(after.timers, menu.timers);
    EXPECT_EQ(eng().timeScale(), 1.0f);
    EXPECT_EQ(camera_->GetComponent<game::CameraSc>(), nullptr);
    EXPECT_FALSE(game::globalSc::levelMgr);
  }
}

}  // namespace
