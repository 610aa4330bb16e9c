/*
 * Checks the scheduling rules of Timer and GlobalTimer by registering entries, stepping a
 * simulated engine with Frames and comparing counters or a log with exact pass counts. A default
 * frame advances the clock by 20 ms, which is what the expected numbers rest on. Cases cover
 * entries counted in passes and in milliseconds, scaled and unscaled lists, clearing by id, owner
 * or all at once, and jumps of the clock. The last test needs no engine: it installs its own clock
 * and checks the text formatting.
 */
#include "framework/timer.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include <string>
#include <vector>

#include "tests/support/engine_fixture.h"

using namespace pexa;
using engine::GameObject;

namespace {
// Both schedulers are static state shared by the whole process, so they are reset before and after
// each test; otherwise leftover entries and ids would change the next test's counts.
class TimerPass : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Timer::Reset();
    GlobalTimer::Reset();
    GameObject::Create("stage")->AddComponent<InternalSc>();
  }
  // Callbacks capture test locals and the fixture by reference, so the entries are dropped before
  // the engine is torn down.
  void TearDown() override {
    Timer::Reset();
    GlobalTimer::Reset();
    EngineFixture::TearDown();
  }
  std::vector<std::string> log;
  // Copies `s` but keeps a pointer to the fixture, so the returned callback must not run once the
  // fixture is gone.
  TimerFun Note(const std::string& s) {
    return [this, s](const TimerData&) { log.push_back(s); };
  }
};
}  // namespace

// A delay of 0 acts like 1: both fire in the first pass. Over six passes the loop of 0 fires six
// times and the loop of 2 fires in passes 2, 4 and 6. Fired one-shot entries leave the list, so
// the two loops remain.
TEST_F(TimerPass, FrameEntriesCountPasses) {
  int once0 = 0, once1 = 0, once3 = 0, loop0 = 0, loop2 = 0;
  Timer::FrameOnce(0, nullptr, [&](const TimerData&) { ++once0; });
  Timer::FrameOnce(1, nullptr, [&](const TimerData&) { ++once1; });
  Timer::FrameOnce(3, nullptr, [&](const TimerData&) { ++once3; });
  Timer::FrameLoop(0, nullptr, [&](const TimerData&) { ++loop0; });
  Timer::FrameLoop(2, nullptr, [&](const TimerData&) { ++loop2; });
  Frames(1);
  EXPECT_EQ(once0, 1);
  EXPECT_EQ(once1, 1);
  EXPECT_EQ(once3, 0);
  Frames(5);
  EXPECT_EQ(once0, 1);
  EXPECT_EQ(once3, 1);
  EXPECT_EQ(loop0, 6);
  EXPECT_EQ(loop2, 3);
  EXPECT_EQ(Timer::scheduler().timerArr().size(), 2u);
}

TEST_F(TimerPass, CallbacksRunAfterTheWalkAndNewEntriesWaitForTheNextPass) {
  int id2 = 0;
  Timer::FrameOnce(1, nullptr, [&](const TimerData&) {
    log.push_back("a");
    Timer::ClearById(id2);  // already collected: still runs this pass
    Timer::FrameOnce(1, nullptr, Note("scheduled-in-callback"));
  });
  // Registered second so that the first callback runs ahead of it; that callback captures `id2` by
  // reference and reads the id assigned here.
  id2 = Timer::FrameLoop(1, nullptr, Note("b"));
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  Frames(1);
  // No second "b": the clear made during the first pass did remove the loop, it only came too late
  // for that pass.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "scheduled-in-callback"}));
}

TEST_F(TimerPass, TimeScaleZeroFreezesScaledListAndTimeEntryFiresOnceAtResume) {
  int frames = 0, fixed = 0, timed = 0, unscaled = 0;
  Timer::FrameLoop(1, nullptr, [&](const TimerData&) { ++frames; });
  // The last argument picks how time is measured: true adds up 20 ms per pass of its list, while
  // the default compares clock times. Hence this entry gains nothing during the freeze and the
  // next one does.
  Timer::Loop(100, nullptr, [&](const TimerData&) { ++fixed; }, nullptr, false, true);
  Timer::Loop(100, nullptr, [&](const TimerData&) { ++timed; });
  Timer::FrameLoop(1, nullptr, [&](const TimerData&) { ++unscaled; }, nullptr, true);
  eng().SetTimeScale(0);
  Frames(50);  // one second of wall time
  EXPECT_EQ(frames, 0);
  EXPECT_EQ(fixed, 0);
  EXPECT_EQ(timed, 0);
  EXPECT_EQ(unscaled, 50);
  eng().SetTimeScale(1);
  Frames(1);
  EXPECT_EQ(frames, 1);
  EXPECT_EQ(timed, 1) << "not once per missed period";
  EXPECT_EQ(fixed, 0);
  Frames(4);
  EXPECT_EQ(fixed, 1);  // 5 passes x 20 ms
}

TEST_F(TimerPass, UnscaledPassesArePacedByWallTime) {
  int unscaled = 0;
  Timer::FrameLoop(1, nullptr, [&](const TimerData&) { ++unscaled; }, nullptr, true);
  GlobalTimer::FrameLoop(1, nullptr, [&](const TimerData&) { ++unscaled; }, nullptr, true);
  Frames(10, 5);  // 50 ms in 10 frames of 5 ms: passes every 4th frame at most
  // Both timers add to one counter, hence the factor 2. Passes at least 20 ms apart fit three
  // times into ten 5 ms frames, for example in frames 1, 5 and 9.
  EXPECT_EQ(unscaled, 2 * 3);
  unscaled = 0;
  Frames(3, 40);  // slow frames: one pass per frame
  // A 40 ms frame spans two 20 ms steps yet gives one pass, so missed passes are not made up.
  EXPECT_EQ(unscaled, 2 * 3);
}

TEST_F(TimerPass, ClearByObjMatchesLiveOwnersOnlyAndDeadOwnersKeepFiring) {
  GameObject* owner = GameObject::Create("owner");
  GameObject* other = GameObject::Create("other");
  int a = 0, b = 0;
  Timer::FrameLoop(1, owner, [&](const TimerData&) { ++a; });
  Timer::FrameLoop(1, other, [&](const TimerData&) { ++b; });
  Timer::ClearByObj(nullptr);
  Timer::ClearByObj(owner);
  Frames(1);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  engine::Destroy(other);
  Frames(1);  // freed at the end of this frame
  // This object is created after `other` was freed, so clearing it must not catch the dead owner's
  // entry.
  Timer::ClearByObj(GameObject::Create("stranger"));
  Frames(2);
  // One firing before the destroy, one in the frame that frees the owner and two after it.
  EXPECT_EQ(b, 4) << "an entry whose owner died without clearing keeps firing";
  EXPECT_FALSE(Timer::scheduler().timerArr()[0].bindObj);
}

// However an owner's other entries left the list before (fired, cleared by id, cleared with
// the owner, the whole list cleared), clearing the owner still finds the entries it holds now.
TEST_F(TimerPass, ClearByObjFindsWhatAnOwnerHoldsAfterItsOtherEntriesLeft) {
  struct Case {
    const char* how;
    std::function<void(GameObject* owner, int32_t firstId)> leave;
  };
  // Each way gets the owner and the id of its first entry, and uses what it needs to make that
  // entry leave the list.
  const std::vector<Case> cases = {
      {"fired", [this](GameObject*, int32_t) { Frames(1); }},
      {"cleared by id", [](GameObject*, int32_t id) { Timer::ClearById(id); }},
      {"cleared with the owner", [](GameObject* owner, int32_t) { Timer::ClearByObj(owner); }},
      {"all cleared", [](GameObject*, int32_t) { Timer::ClearAll(); }},
      {"cleared by id twice", [](GameObject*, int32_t id) {
         Timer::ClearById(id);
         Timer::ClearById(id);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    // Empties the list so that the empty check at the end of each round counts only that round's
    // entries.
    Timer::ClearAll();
    GameObject* owner = GameObject::Create("owner");
    int fired = 0, kept = 0;
    const int32_t first = Timer::FrameOnce(1, owner, [&](const TimerData&) { ++fired; });
    c.leave(owner, first);
    // A repeating entry that has fired since.
    Timer::FrameLoop(1, owner, [&](const TimerData&) { ++kept; });
    Frames(1);
    ASSERT_EQ(kept, 1);
    Timer::ClearByObj(owner);
    Frames(1);
    EXPECT_EQ(kept, 1) << "a fired repeating entry outlived its owner's clearing";
    // One scheduled from inside a callback of a pass.
    Timer::FrameOnce(1, nullptr, [&, owner](const TimerData&) {
      Timer::FrameLoop(1, owner, [&](const TimerData&) { ++kept; });
    });
    // The first pass only schedules the loop and the second fires it, taking `kept` from 1 to 2.
    Frames(2);
    ASSERT_EQ(kept, 2);
    Timer::ClearByObj(owner);
    Frames(2);
    EXPECT_EQ(kept, 2) << "an entry scheduled in a callback outlived its owner's clearing";
    EXPECT_TRUE(Timer::scheduler().timerArr().empty());
    engine::Destroy(owner);
    Frames(1);
  }
}

// A handle of a freed owner is never its successor's: clearing the new object leaves the
// entries of the dead one firing, and clears its own.
TEST_F(TimerPass, ClearByObjTellsAFreedOwnerFromTheObjectAfterIt) {
  GameObject* dead = GameObject::Create("dead");
  int deadFired = 0, newFired = 0;
  Timer::FrameLoop(1, dead, [&](const TimerData&) { ++deadFired; });
  engine::Destroy(dead);
  Frames(1);
  std::vector<GameObject*> successors;
  // Several objects are created to raise the chance that one takes over the freed owner's memory,
  // where comparing bare addresses would confuse the two.
  for (int i = 0; i < 8; ++i) successors.push_back(GameObject::Create("successor"));
  for (GameObject* g : successors) Timer::FrameLoop(1, g, [&](const TimerData&) { ++newFired; });
  for (GameObject* g : successors) Timer::ClearByObj(g);
  Frames(1);
  EXPECT_EQ(newFired, 0);
  // Fired once in the frame that freed the owner and once after the successors were cleared.
  EXPECT_EQ(deadFired, 2);
  ASSERT_EQ(Timer::scheduler().timerArr().size(), 1u);
}

TEST_F(TimerPass, ClearAllRestartsIdsAndGlobalTimerSurvives) {
  // Ids count up from 1. The null callbacks never come due here, as only two frames run against a
  // delay of 5.
  EXPECT_EQ(Timer::FrameOnce(5, nullptr, nullptr), 1);
  EXPECT_EQ(Timer::FrameOnce(5, nullptr, nullptr), 2);
  int g = 0;
  GlobalTimer::FrameLoop(1, nullptr, [&](const TimerData&) { ++g; });
  Timer::ClearAll();
  EXPECT_TRUE(Timer::scheduler().timerArr().empty());
  EXPECT_EQ(Timer::FrameOnce(5, nullptr, nullptr), 1);
  Frames(2);
  EXPECT_EQ(g, 2);
  Timer::ClearById(999);  // unknown id: nothing happens
}

TEST_F(TimerPass, DataReachesTheCallbackUnchanged) {
  auto payload = std::make_shared<int>(42);
  TimerData seen;
  Timer::FrameOnce(1, nullptr, [&](const TimerData& d) { seen = d; }, payload);
  Frames(1);
  // Compares addresses, so a copy holding the same 42 would fail.
  EXPECT_EQ(seen.get(), payload.get());
}

TEST_F(TimerPass, ClockSetBackDoesNotStallTimeEntries) {
  int n = 0;
  Timer::Loop(1000, nullptr, [&](const TimerData&) { ++n; });
  clock().Advance(-3600 * 1000);
  Frames(50);
  // The wait starts over at the first pass after the jump: pass 50 is 980 ms past it and pass 51
  // is 1000 ms. Measured from the old start, the entry would stay silent for over an hour.
  EXPECT_EQ(n, 0);
  Frames(1);
  EXPECT_EQ(n, 1);
}

TEST_F(TimerPass, UnscaledListGoesOnAfterTheClockIsSetBack) {
  int unscaled = 0;
  Timer::FrameLoop(1, nullptr, [&](const TimerData&) { ++unscaled; }, nullptr, true);
  Frames(5);
  EXPECT_EQ(unscaled, 5);
  clock().Advance(-3600 * 1000);
  unscaled = 0;
  Frames(100);  // two seconds at the normal pace
  // One pass may be lost while the pacing adjusts to the earlier clock, so 99 is accepted as well
  // as 100.
  EXPECT_GE(unscaled, 99);
  EXPECT_LE(unscaled, 100);
  clock().Advance(3600 * 1000);  // a jump forward: still one pass per frame
  unscaled = 0;
  Frames(3);
  EXPECT_EQ(unscaled, 3);
}

TEST(TimerText, HourMinSecAndCountDowns) {
  struct Case {
    int64_t ms;
    // 3723000 ms is 3600 + 120 + 3 seconds. Hours neither wrap at 24 nor stop at two digits.
    const char* text;
  } cases[] = {{3723000, "01:02:03"}, {0, "00:00:00"}, {360000000, "100:00:00"}, {(123 * 3600 + 5 * 60 + 9) * 1000LL, "123:05:09"}};
  for (const Case& c : cases) EXPECT_EQ(Timer::ConvertToHourMinSec(c.ms), c.text);
  auto clock = std::make_shared<engine::ManualClock>(1000000);
  engine::Clock::Install(clock);
  int64_t t = Timer::currentTime();
  clock->Advance(30000);
  // Takes a length in seconds and a start time in ms: 30 of the 90 seconds are gone, so one minute
  // is left. CountDownGetStr below takes the end time itself.
  EXPECT_EQ(Timer::CountDownMinSecGetStr(90, t), "01:00");
  clock->Advance(60000);
  EXPECT_EQ(Timer::CountDownMinSecGetStr(90, t), "00:00");
  EXPECT_EQ(Timer::CountDownGetStr(Timer::currentTime() + 61000), "00:01:01");
  // A moment already past counts down no further than zero.
  EXPECT_EQ(Timer::CountDownGetStr(Timer::currentTime() - 1800000), "00:00:00");
  // A span wider than 64 bits (a moment from a damaged save) shows the longest, never wraps.
  clock->Set(std::numeric_limits<int64_t>::min());
  EXPECT_EQ(Timer::CountDownGetStr(std::numeric_limits<int64_t>::max()),
            Timer::ConvertToHourMinSec(std::numeric_limits<int64_t>::max()));
  clock->Set(std::numeric_limits<int64_t>::max());
  EXPECT_EQ(Timer::CountDownGetStr(std::numeric_limits<int64_t>::min()), "00:00:00");
  // Returns from the extreme values to an ordinary time before a date is formed.
  clock->Set(1000000 + 90000);
  std::string day = Timer::GetDateDir();
  EXPECT_EQ(day.find('-'), std::string::npos);
  clock->Advance(86400000);
  EXPECT_NE(Timer::GetDateDir(), day);
  // Keeps this test's manual clock from staying installed for the tests that follow.
  engine::Clock::Install(nullptr);
}
