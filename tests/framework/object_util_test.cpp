/*
 * Runs the GameObject3D and ArrayUtil helpers against a live engine and checks both what they
 * return and what they leave behind in the scheduler, the scene or the caller's vectors. Tests
 * build small object trees or lists by hand, and run a frame where a destruction has to take
 * effect. Timers and the random generator are static state, so the fixture resets the timers
 * around every test. The weighted-pick tests look at the coming random number first, which tells
 * them exactly which element must be returned.
 */
#include "framework/object_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/timer.h"
#include "tests/support/engine_fixture.h"

using engine::GameObject;
using engine::Vec3;
using pexa::ArrayUtil;
using pexa::GameObject3D;
using pexa::Timer;

namespace {
class ObjectUtilTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // The scheduler outlives a single test, and a leftover timer would upset the exact counts
    // checked below.
    Timer::Reset();
  }
  void TearDown() override {
    Timer::Reset();
    EngineFixture::TearDown();
  }
  GameObject* At(const std::string& name, Vec3 p) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(p);
    return g;
  }
};

// The next Random::Value() without consuming it.
float PeekValue() {
  // Saves the whole generator, draws once and puts the copy back, so the next draw, here or inside
  // GetRndElementByPerArr, yields this same number.
  std::mt19937 saved = engine::Random::Engine();
  float r = engine::Random::Value();
  engine::Random::Engine() = saved;
  return r;
}
}  // namespace

TEST_F(ObjectUtilTest, DestroyObjClearsOnlyItsOwnTimersAndIgnoresTheGone) {
  GameObject* doomed = GameObject::Create("doomed");
  GameObject* other = GameObject::Create("other");
  auto none = [](const pexa::TimerData&) {};
  // Four timers in all: two bound to doomed, one to other and one to no object. Destroying doomed
  // must leave 4 - 2 = 2, with the timer of other now at the front.
  Timer::FrameLoop(1, doomed, none);
  Timer::FrameLoop(1, doomed, none);
  int keptId = Timer::FrameLoop(1, other, none);
  Timer::FrameLoop(1, nullptr, none);

  GameObject3D::DestroyObj(doomed);
  EXPECT_TRUE(doomed->IsDestroyed());
  EXPECT_EQ(Timer::scheduler().timerArr().size(), 2u);
  EXPECT_EQ(Timer::scheduler().timerArr().front().id, keptId);

  GameObject3D::DestroyObj(doomed);  // already destroyed: nothing more happens
  GameObject3D::DestroyObj(nullptr);
  EXPECT_EQ(Timer::scheduler().timerArr().size(), 2u);
  // Up to here doomed could still be read, as it was only marked destroyed. After this frame the
  // raw pointer must not be used.
  Frames(1);
  EXPECT_FALSE(engine::Ref<GameObject>(other).Empty());
}

TEST_F(ObjectUtilTest, ChangeLayerReachesEveryDescendant) {
  GameObject* root = GameObject::Create("model");
  GameObject* arm = GameObject::Create("arm", root);
  GameObject* hand = GameObject::Create("hand", arm);
  GameObject* leg = GameObject::Create("leg", root);
  GameObject* bystander = GameObject::Create("bystander");
  // hand sits two levels below root, so a change that stopped at direct children would fail here.
  GameObject3D::ChangeLayer(root, 5);
  for (GameObject* g : {root, arm, hand, leg}) EXPECT_EQ(g->layer(), 5) << g->name();
  EXPECT_EQ(bystander->layer(), 0);
  GameObject3D::ChangeLayer(nullptr, 5);
}

TEST_F(ObjectUtilTest, GetNearestObjSkipsExcludedAndPrefersTheEarlierOnTies) {
  // Distances from the origin are 10, 5, 5 and 1: both ties come from sqrt(9 + 16), on opposite
  // sides.
  GameObject* farAway = At("far", Vec3(10, 0, 0));
  GameObject* tieA = At("tieA", Vec3(0, 3, 4));
  GameObject* tieB = At("tieB", Vec3(0, -3, -4));
  GameObject* nearest = At("nearest", Vec3(1, 0, 0));
  const std::vector<GameObject*> all = {farAway, tieA, tieB, nearest};
  struct Case {
    const char* what;
    std::vector<GameObject*> list, exclude;
    GameObject* expected;
  };
  // With nearest excluded, 10, 5 and 5 remain and tieA wins by standing first. Swapping the two in
  // the list makes tieB win, so list order decides and not creation order.
  const std::vector<Case> cases = {
      {"nearest wins", all, {}, nearest},
      {"tie goes to the earlier", all, {nearest}, tieA},
      {"tie in the other order", {farAway, tieB, tieA}, {}, tieB},
      {"every candidate excluded", all, all, nullptr},
      {"empty list", {}, {}, nullptr},
      {"null entries are skipped", {nullptr, farAway}, {}, farAway},
  };
  for (const Case& c : cases) EXPECT_EQ(GameObject3D::GetNearestObj(Vec3(0), c.list, c.exclude), c.expected) << c.what;

  // Refs work the same, and one to a freed object is passed over.
  std::vector<engine::Ref<GameObject>> refs = {nearest, farAway};
  // At distance 1 this object would win if its Ref still counted.
  engine::Destroy(nearest);
  Frames(1);
  EXPECT_EQ(GameObject3D::GetNearestObj(Vec3(0), refs).Get(), farAway);
}

TEST_F(ObjectUtilTest, FindFromAllChildByNameSearchesDescendantsDepthFirst) {
  GameObject* player = GameObject::Create("Trail");  // the object itself is not a candidate
  GameObject* body = GameObject::Create("body", player);
  GameObject* trail = GameObject::Create("Trail", body);
  GameObject::Create("Trail", player);  // a later sibling branch
  GameObject::Create("Trail", trail);   // below the first match
  // Breadth-first order would return the Trail directly under player. Depth-first enters body
  // first and finds the one at the second level.
  EXPECT_EQ(GameObject3D::FindFromAllChildByName(player, "Trail"), trail);
  EXPECT_EQ(GameObject3D::FindFromAllChildByName(player, "Wing"), nullptr);
  EXPECT_EQ(GameObject3D::FindFromAllChildByName(nullptr, "Trail"), nullptr);
}

TEST_F(ObjectUtilTest, WeightedPickNormalisesInPlaceAndSplitsAtTheRunningTotal) {
  const std::vector<std::string> qualities = {"normal", "excellent"};
  // The sum is 10, so the call writes 7 / 10 and 3 / 10 back into this vector.
  std::vector<float> weights = {7, 3};
  ArrayUtil::GetRndElementByPerArr(qualities, weights);
  EXPECT_FLOAT_EQ(weights[0], 0.7f);
  EXPECT_FLOAT_EQ(weights[1], 0.3f);

  int low = 0, high = 0;
  for (int i = 0; i < 400; ++i) {
    // A new vector each round, because the call writes to it. No draw may come between the peek
    // and the pick, or r would not be the number used.
    std::vector<float> w = {0.7f, 0.3f};
    float r = PeekValue();
    (r <= 0.7f ? low : high)++;
    EXPECT_EQ(ArrayUtil::GetRndElementByPerArr(qualities, w), r <= 0.7f ? "normal" : "excellent") << r;
  }
  // Guards against a run in which only one side of the split was ever tested.
  EXPECT_GT(low, 0);
  EXPECT_GT(high, 0);
}

TEST_F(ObjectUtilTest, WeightedPickFallsBackToTheLastElementWhenRoundingFallsShort) {
  // 2954 equal weights: their normalised float running total ends below 1.
  constexpr int kCount = 2954;
  std::vector<int> elements;
  for (int i = 1; i <= kCount; ++i) elements.push_back(i);
  const std::vector<float> weights(kCount, 1.0f);
  // Works out the rounded total with plain float steps, and the assertion below confirms that this
  // build really falls short of 1.
  std::vector<float> normalised = weights;
  float sum = 0, total = 0;
  for (float w : normalised) sum += w;
  for (float& w : normalised) total += (w /= sum);
  ASSERT_LT(total, 1.0f);

  // Moves the generator on until the next draw lies above the total, where no running total can
  // reach it. Such draws are rare, so the guard keeps the loop finite, and the assertion after it
  // tells success from giving up.
  int guard = 0;
  while (PeekValue() <= total && guard++ < 10'000'000) engine::Random::Value();
  ASSERT_GT(PeekValue(), total);
  std::vector<float> w = weights;
  EXPECT_EQ(ArrayUtil::GetRndElementByPerArr(elements, w), kCount);
}

TEST_F(ObjectUtilTest, WeightedPickOnNothingGivesADefault) {
  std::vector<float> none;
  EXPECT_EQ(ArrayUtil::GetRndElementByPerArr(std::vector<std::string>{}, none), "");
  // A zero sum must not be divided by: the weights stay 0 instead of turning into NaN, and the
  // pick falls to the last element, 9.
  std::vector<float> zeros = {0, 0};
  EXPECT_EQ(ArrayUtil::GetRndElementByPerArr(std::vector<int>{4, 9}, zeros), 9);
  EXPECT_EQ(zeros, (std::vector<float>{0, 0}));
}
