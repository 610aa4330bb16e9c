#include "framework/tween.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/timer.h"
#include "tests/support/engine_fixture.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using pexa::EaseDic;
using pexa::EaseFun;
using pexa::Timer;
using pexa::Tween;

namespace {
// A component with a tweenable member, to tween something that can be freed under the tween.
class Glow : public engine::ComponentT<Glow> {
 public:
  float brightness = 0;
  const char* TypeName() const override { return "Glow"; }
};

class TweenTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    Timer::Reset();
    pexa::GlobalTimer::Reset();
    GameObject::Create("driver")->AddComponent<pexa::InternalSc>();
    engine::FieldTable& t = engine::FieldRegistry::For<Glow>();
    if (!t.Find("brightness")) t.Member("brightness", &Glow::brightness);
  }
  void TearDown() override {
    Timer::Reset();
    pexa::GlobalTimer::Reset();
    EngineFixture::TearDown();
  }
  int updates = 0, completes = 0;
  Tween::Callback CountUpdate() {
    return [this] { ++updates; };
  }
  Tween::Callback CountComplete() {
    return [this] { ++completes; };
  }
};
}  // namespace

TEST_F(TweenTest, ZeroDurationLandsOnTheTargetsInTheFirstPass) {
  GameObject* go = GameObject::Create("box");
  go->transform().SetPosition(Vec3(1, 1, 1));
  EaseDic aim;
  aim.Add("position", Vec3(0.1f, 2.7f, -3.3f));
  Tween::To(go, &go->transform(), aim, 0, EaseFun::quadIn, CountComplete(), CountUpdate());
  Frames(1);
  EXPECT_EQ(go->transform().position(), Vec3(0.1f, 2.7f, -3.3f));
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completes, 1);
  Frames(3);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(completes, 1);
  EXPECT_TRUE(Timer::scheduler().timerArr().empty());
}

TEST_F(TweenTest, IntegerMembersReadWholeUnitsAndEndExactly) {
  struct Case {
    int32_t duration;
    std::vector<int32_t> perPass;  // int_1 after each pass, 0 -> 10 linear
  };
  std::vector<int32_t> slow;
  for (int k = 1; k < 50; ++k) slow.push_back(k / 5);  // 0.2 of a unit per pass
  slow.push_back(10);
  const std::vector<Case> cases = {
      {170, {1, 2, 3, 4, 5, 7, 8, 9, 10}},  // 1.18, 2.35, 3.53, 4.71, 5.88, 7.06, ...: truncated, not rounded
      {1000, slow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    EaseDic d;
    d.Add("int_1", 10);
    d.Add("float_1", 10.0f);
    completes = 0;
    Tween::To(nullptr, &d, d, c.duration, EaseFun::linearIn, CountComplete(), nullptr, false, true);
    for (size_t pass = 0; pass < c.perPass.size(); ++pass) {
      Frames(1);
      ASSERT_EQ(d.int_1, c.perPass[pass]) << "pass " << pass + 1;
    }
    EXPECT_EQ(d.float_1, 10.0f);
    EXPECT_EQ(completes, 1);
  }
}

TEST_F(TweenTest, TargetsTakeTheKindOfTheMember) {
  EaseDic d;
  d.int_2 = 4;
  d.Add("int_1", 7.9f);          // a float target for an int member: 7
  d.Add("int_2", 0);             // downwards
  d.Add("float_1", 3);           // an int target for a float member
  d.Add("double_1", 0.25);
  d.Add("Vector2_1", Vec3(1, 2, 3));  // extra components are dropped
  d.Add("Vector3_1", Vec3(2, 4, 6));
  d.Add("Vector4_1", Vec4(1, 1, 1, 1));
  d.Add("missing", 5.0f);        // names nothing: skipped
  d.Add("float_2", Vec3(1, 1, 1));  // a vector for a number: skipped
  Tween::To(nullptr, &d, d, 100, EaseFun::linearIn, nullptr, nullptr, false, true);
  Frames(2);  // 40 %
  EXPECT_EQ(d.int_2, 2);  // 4 - 1.6 truncated
  EXPECT_FLOAT_EQ(d.float_1, 1.2f);
  EXPECT_EQ(d.Vector3_1, Vec3(0.8f, 1.6f, 2.4f));
  Frames(3);
  EXPECT_EQ(d.int_1, 7);
  EXPECT_EQ(d.int_2, 0);
  EXPECT_EQ(d.float_1, 3.0f);
  EXPECT_EQ(d.double_1, 0.25);
  EXPECT_EQ(d.Vector2_1, Vec2(1, 2));
  EXPECT_EQ(d.Vector3_1, Vec3(2, 4, 6));
  EXPECT_EQ(d.Vector4_1, Vec4(1, 1, 1, 1));
  EXPECT_EQ(d.float_2, 0.0f);
}

TEST_F(TweenTest, WallClockTweenJumpsAfterAPauseAndAFixedOneResumes) {
  EaseDic wall, fixed, unscaled;
  for (EaseDic* d : {&wall, &fixed, &unscaled}) d->Add("float_1", 10.0f);
  Tween::To(nullptr, &wall, wall, 1000, EaseFun::linearIn, nullptr, nullptr, false, false);
  Tween::To(nullptr, &fixed, fixed, 1000, EaseFun::linearIn, nullptr, nullptr, false, true);
  Tween::To(nullptr, &unscaled, unscaled, 1000, EaseFun::linearIn, nullptr, nullptr, true, true);
  Frames(10);
  EXPECT_FLOAT_EQ(wall.float_1, 2.0f);
  EXPECT_FLOAT_EQ(fixed.float_1, 2.0f);
  EXPECT_FLOAT_EQ(unscaled.float_1, 2.0f);

  eng().SetTimeScale(0);
  Frames(20);  // 400 ms of wall time with the scaled list frozen
  EXPECT_FLOAT_EQ(wall.float_1, 2.0f);
  EXPECT_FLOAT_EQ(fixed.float_1, 2.0f);
  EXPECT_FLOAT_EQ(unscaled.float_1, 6.0f);  // the unscaled list runs through pauses

  eng().SetTimeScale(1);
  Frames(1);
  EXPECT_FLOAT_EQ(wall.float_1, 6.2f);
  EXPECT_FLOAT_EQ(fixed.float_1, 2.2f);
}

TEST_F(TweenTest, ChainedTweensRefillTheSameDicOnCompletion) {
  GameObject* go = GameObject::Create("block");
  EaseDic aim;
  int firstUpdates = 0, secondCompletes = 0;
  aim.Add("localPosition", Vec3(10, 0, 0));
  Tween::To(
      go, &go->transform(), aim, 100, EaseFun::linearIn,
      [&] {
        aim.Clear();
        aim.Add("localPosition", Vec3(10, 5, 0));
        Tween::To(go, &go->transform(), aim, 100, EaseFun::linearIn, [&] { ++secondCompletes; });
      },
      [&] { ++firstUpdates; });
  Frames(5);
  EXPECT_EQ(go->transform().localPosition(), Vec3(10, 0, 0));
  EXPECT_EQ(firstUpdates, 6);
  Frames(1);  // the second tween starts from where the first ended
  EXPECT_EQ(go->transform().localPosition(), Vec3(10, 1, 0));
  Frames(10);
  EXPECT_EQ(go->transform().localPosition(), Vec3(10, 5, 0));
  EXPECT_EQ(firstUpdates, 6);
  EXPECT_EQ(secondCompletes, 1);
  EXPECT_TRUE(Timer::scheduler().timerArr().empty());
}

TEST_F(TweenTest, StoppedTweenLeavesValuesAndRunsNoCallback) {
  enum class Stop { byId, byBindObj, earlierInTheSamePass };
  for (Stop how : {Stop::byId, Stop::byBindObj, Stop::earlierInTheSamePass}) {
    SCOPED_TRACE(static_cast<int>(how));
    GameObject* owner = GameObject::Create("owner");
    EaseDic d;
    d.Add("float_1", 10.0f);
    updates = completes = 0;
    int id = -1;
    // Scheduled ahead of the tween, so its callback runs first in the third pass.
    if (how == Stop::earlierInTheSamePass)
      Timer::FrameOnce(3, nullptr, [&](const pexa::TimerData&) { Timer::ClearById(id); });
    id = Tween::To(owner, &d, d, 100, EaseFun::linearIn, CountComplete(), CountUpdate(), false, true);
    Frames(2);
    if (how == Stop::byId) Timer::ClearById(id);
    if (how == Stop::byBindObj) Timer::ClearByObj(owner);
    Frames(10);
    EXPECT_FLOAT_EQ(d.float_1, 4.0f);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(completes, 0);
    engine::Destroy(owner);
  }
}

// The "still scheduled" check is by id: an id handed out again after ClearAll, or an entry
// cleared by its owner in the pass that collected it, must not keep an old tween going.
TEST_F(TweenTest, StaleIdsAfterClearAllNeverRunAnOldTween) {
  EaseDic old, newer;
  old.Add("float_1", 10.0f);
  newer.Add("float_1", 10.0f);
  // First in the list: empties it and schedules a fresh tween that takes the old one's id.
  int newerId = -1;
  Timer::FrameOnce(2, nullptr, [&](const pexa::TimerData&) {
    Timer::ClearAll();
    Timer::FrameOnce(5, nullptr, nullptr);  // id 1
    newerId = Tween::To(nullptr, &newer, newer, 100, EaseFun::linearIn, nullptr, nullptr, false, true);
  });
  int oldId = Tween::To(nullptr, &old, old, 100, EaseFun::linearIn, CountComplete(), CountUpdate(), false, true);
  ASSERT_EQ(oldId, 2);
  Frames(2);  // the old tween steps once; in the second pass it was collected, then cleared
  EXPECT_EQ(newerId, oldId);
  Frames(10);
  EXPECT_FLOAT_EQ(old.float_1, 2.0f);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_FLOAT_EQ(newer.float_1, 10.0f);
}

// Nothing clears the entries here: the tween itself must notice that its target is gone.
TEST_F(TweenTest, TargetFreedMidTweenStopsTheTween) {
  GameObject* box = GameObject::Create("box");
  EaseDic toBox;
  toBox.Add("position", Vec3(5, 0, 0));
  Tween::To(box, &box->transform(), toBox, 1000, EaseFun::linearIn, CountComplete(), CountUpdate());

  GameObject* lamp = GameObject::Create("lamp");
  Glow* glow = lamp->AddComponent<Glow>();
  EaseDic toGlow;
  toGlow.Add("brightness", 1.0f);
  Tween::To(nullptr, glow, toGlow, 1000, EaseFun::linearIn, CountComplete(), CountUpdate());

  auto scratch = std::make_unique<EaseDic>();
  scratch->Add("float_1", 1.0f);
  Tween::To(nullptr, scratch.get(), *scratch, 1000, EaseFun::linearIn, CountComplete(), CountUpdate());

  Frames(3);
  EXPECT_EQ(updates, 9);
  EXPECT_GT(glow->brightness, 0.0f);
  engine::Destroy(box);
  engine::Destroy(lamp);
  scratch.reset();
  Frames(60);  // the objects are freed at the end of the first of these frames
  EXPECT_LE(updates, 11);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(Timer::scheduler().timerArr().empty());
}

TEST_F(TweenTest, TargetsDicFreedMidTweenStopsTheTween) {
  GameObject* go = GameObject::Create("box");
  auto aim = std::make_unique<EaseDic>();
  aim->Add("localScale", Vec3(2, 2, 2));
  Tween::To(go, &go->transform(), *aim, 100, EaseFun::linearIn, CountComplete(), CountUpdate());
  Frames(1);
  aim.reset();
  Frames(10);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(completes, 0);
  EXPECT_TRUE(Timer::scheduler().timerArr().empty());
}

TEST_F(TweenTest, NullObjectStartsNothing) {
  EaseDic d;
  d.Add("float_1", 1.0f);
  EXPECT_EQ(Tween::To<EaseDic>(nullptr, nullptr, d, 100), -1);
  EXPECT_TRUE(Timer::scheduler().timerArr().empty());
}
