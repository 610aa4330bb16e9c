/*
 * Checks that a delayed destroy takes its object on exactly the requested step, and that its timer
 * disappears even when the object died first.
 */
#include "game/common/destroy_after.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "framework/timer.h"
#include "tests/framework/sprite_fixture.h"

namespace {

using DestroyAfterTest = testing_support::StageFixture;

// Both halves matter: a Ref turns false once its object is freed, while a destroyed object not yet
// freed still answers through IsDestroyed().
bool AliveObj(const engine::Ref<engine::GameObject>& g) { return g && !g->IsDestroyed(); }

TEST_F(DestroyAfterTest, DestroysOnTheNthStepAndNotBefore) {
  SetUpStage();  // the stage drives the timers
  for (int n : {1, 2, 30}) {
    engine::Ref<engine::GameObject> g(engine::GameObject::Create("fx"));
    engine::Ref<engine::GameObject> other(engine::GameObject::Create("other"));
    EXPECT_GT(game::DestroyAfterFrames(g.Get(), n), 0);
    // For n = 1 this runs no frame at all, so the object must survive the call itself.
    Frames(n - 1);
    EXPECT_TRUE(AliveObj(g)) << n << " steps: one step early";
    Frames(1);
    EXPECT_FALSE(AliveObj(g)) << n << " steps";
    EXPECT_TRUE(AliveObj(other)) << "only its own object";
    engine::Destroy(other.Get());
  }
}

TEST_F(DestroyAfterTest, AnObjectDestroyedEarlierLeavesATimerThatFiresOnNothing) {
  SetUpStage();
  engine::Ref<engine::GameObject> g(engine::GameObject::Create("fx"));
  // Counted before the new timer is added, so timers already running do not disturb the comparison
  // at the end.
  const size_t before = pexa::Timer::scheduler().timerArr().size();
  game::DestroyAfterFrames(g.Get(), 5);
  Frames(2);
  engine::Destroy(g.Get());
  Frames(1);
  ASSERT_FALSE(g) << "freed at the end of the frame";
  Frames(10);  // past the due step: the timer touches no freed memory (the sanitizers watch) and is gone
  EXPECT_EQ(pexa::Timer::scheduler().timerArr().size(), before);
  // With no object the call returns -1, where a real timer gave a positive number.
  EXPECT_EQ(game::DestroyAfterFrames(nullptr, 5), -1);
}

}  // namespace
