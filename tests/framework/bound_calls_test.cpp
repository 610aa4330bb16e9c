// Timers and tweens a component schedules for itself never reach it once it is destroyed.
#include "framework/bound_calls.h"

#include <gtest/gtest.h>

#include "tests/support/engine_fixture.h"

using engine::GameObject;
using namespace pexa;

namespace {

class Owner : public engine::Component {
 public:
  int calls = 0;
  float value = 0;  // tweened through the scratch dic below
  const char* TypeName() const override { return "BoundCallsOwner"; }
  // Everything a component might schedule on itself, bound to `bind` (a live object that
  // outlives it, so the scheduler's dead-owner rule keeps the entries).
  void ScheduleAll(GameObject* bind, EaseDic& dic) {
    auto calls = BindTo(this, bind);
    calls.FrameOnce(3, [](Owner& o) { ++o.calls; });
    calls.FrameLoop(1, [](Owner& o) { ++o.calls; });
    calls.Once(60, [](Owner& o) { ++o.calls; });
    calls.Loop(20, [](Owner& o) { ++o.calls; }, false, true);
    calls.Once(40, [](Owner& o) { ++o.calls; }, true);  // unscaled list
    dic.Add("float_1", 1.0f);
    calls.Tween(&dic, dic, 200, EaseFun::linearNone, [](Owner& o) { ++o.calls; }, [](Owner& o) { ++o.calls; });
  }
};

class BoundCallsTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Timer::Reset();
    GameObject::Create("stage")->AddComponent<InternalSc>();
  }
  void TearDown() override {
    Timer::Reset();
    EngineFixture::TearDown();
  }
  static size_t Entries() { return Timer::scheduler().timerArr().size(); }
};

TEST_F(BoundCallsTest, LiveComponentsGetEveryCallback) {
  GameObject* keeper = GameObject::Create("keeper");
  Owner* o = GameObject::Create("owner")->AddComponent<Owner>();
  EaseDic dic;
  o->ScheduleAll(keeper, dic);
  Frames(12);  // 240 ms: the tween (200 ms) and both one-shots are done
  EXPECT_FLOAT_EQ(dic.float_1, 1.0f);
  // FrameOnce 1 + FrameLoop 12 + Once 1 + Loop 12 + unscaled Once 1 + tween: 10+ updates, 1 complete.
  EXPECT_GE(o->calls, 1 + 12 + 1 + 12 + 1 + 10 + 1);
  EXPECT_EQ(Entries(), 2u) << "only the two loops remain";
}

TEST_F(BoundCallsTest, NothingReachesADestroyedComponentAndTheEntriesGo) {
  struct Case {
    const char* how;
    bool destroyObject;
  } cases[] = {{"component destroyed", false}, {"its object destroyed", true}};
  for (const Case& c : cases) {
    Timer::Reset();
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* obj = GameObject::Create("owner");
    Owner* o = obj->AddComponent<Owner>();
    engine::Ref<Owner> ref(o);
    EaseDic dic;
    o->ScheduleAll(keeper, dic);
    Frames(1);
    int before = o->calls;
    EXPECT_GT(before, 0) << c.how;
    if (c.destroyObject)
      engine::Destroy(obj);
    else
      engine::Destroy(o);
    // Destroyed but not yet freed: the callbacks must already stay away.
    Timer::Update(false);
    EXPECT_EQ(o->calls, before) << c.how;
    Frames(20);  // freed now; were anything to run on it, ASan would say so
    EXPECT_TRUE(ref.Empty()) << c.how;
    EXPECT_EQ(Entries(), 0u) << c.how << ": entries of a dead component remove themselves";
  }
}

TEST_F(BoundCallsTest, BoundToTheComponentsObjectByDefault) {
  Owner* o = GameObject::Create("owner")->AddComponent<Owner>();
  Bind(o).FrameLoop(1, [](Owner& w) { ++w.calls; });
  EXPECT_EQ(Timer::scheduler().timerArr().back().bindObj.Get(), o->gameObject());
  Timer::ClearByObj(o->gameObject());
  Frames(2);
  EXPECT_EQ(o->calls, 0);
}

TEST_F(BoundCallsTest, ADeadEntryNeverRemovesANewerEntryWithItsId) {
  GameObject* keeper = GameObject::Create("keeper");
  Owner* o = GameObject::Create("owner")->AddComponent<Owner>();
  int survivor = 0;
  // Entry 1 empties the list and schedules two fresh entries (ids 1 and 2) in the pass where
  // the dead component's entry 2 still runs.
  Timer::FrameOnce(1, nullptr, [&](const TimerData&) {
    Timer::ClearAll();
    Timer::FrameLoop(1, nullptr, nullptr);
    Timer::FrameLoop(1, nullptr, [&](const TimerData&) { ++survivor; });
  });
  EXPECT_EQ(BindTo(o, keeper).FrameOnce(1, [](Owner& w) { ++w.calls; }), 2);
  engine::Destroy(o);
  Frames(3);
  EXPECT_GE(survivor, 2);
}

}  // namespace
