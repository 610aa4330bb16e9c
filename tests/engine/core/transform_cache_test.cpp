// The world matrix the renderer reads is kept between frames: every way a pose can change,
// on the object or any ancestor, must make it be worked out again.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::GameObject;
using engine::Vec3;

class TransformCacheTest : public testing_support::EngineFixture {};

// Compares all 16 elements, column first, with a small tolerance because the two matrices may be
// reached by different float arithmetic.
void ExpectSameMatrix(const engine::Mat4& a, const engine::Mat4& b, const char* what) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << what << " [" << c << "][" << r << "]";
}

TEST_F(TransformCacheTest, EveryChangeUpTheTreeReachesTheCachedMatrix) {
  GameObject* root = GameObject::Create("root");
  GameObject* mid = GameObject::Create("mid", root);
  GameObject* leaf = GameObject::Create("leaf", mid);
  GameObject* other = GameObject::Create("other");
  other->transform().SetPosition(Vec3(5, 0, 0));
  // Set off its parent's origin, so that turning or scaling an ancestor also moves the leaf.
  leaf->transform().SetLocalPosition(Vec3(1, 2, 3));
  struct Case {
    const char* what;
    // Each change starts from the tree the previous one left, so order matters: moving the new
    // parent tests something only while the leaf hangs under it.
    std::function<void()> change;
  } cases[] = {
      {"the root moves", [&] { root->transform().SetPosition(Vec3(10, 0, 0)); }},
      {"the root turns", [&] { root->transform().SetEulerAngles(Vec3(0, 90, 0)); }},
      {"the middle grows", [&] { mid->transform().SetLocalScale(Vec3(2, 1, 3)); }},
      {"the middle turns by Euler angles", [&] { mid->transform().SetLocalEulerAngles(Vec3(30, 0, 10)); }},
      {"the leaf turns", [&] { leaf->transform().SetLocalRotation(engine::Euler(0, 0, 45)); }},
      {"the leaf moves to another parent, keeping its world pose",
       [&] { leaf->transform().SetParent(&other->transform(), true); }},
      {"the new parent moves", [&] { other->transform().SetPosition(Vec3(-4, 1, 0)); }},
      {"the leaf moves to another parent, keeping its local pose",
       [&] { leaf->transform().SetParent(&mid->transform(), false); }},
      {"the leaf leaves its parent", [&] { leaf->transform().SetParent(nullptr, false); }},
      {"the leaf goes back under a parent that moved meanwhile",
       [&] {
         (void)mid->transform().CachedWorldMatrix();
         // The root moves while the leaf is detached and just after the middle's matrix was read.
         // On its return the leaf must pick up a change that happened above a parent it did not
         // have at the time.
         root->transform().SetPosition(Vec3(0, 7, 0));
         leaf->transform().SetParent(&mid->transform(), false);
       }},
  };
  for (const Case& c : cases) {
    (void)leaf->transform().CachedWorldMatrix();
    // Read after the cached matrix was brought up to date, so a different stamp afterwards comes
    // from this case's change and not from an earlier one.
    uint64_t before = leaf->transform().worldStamp();
    c.change();
    ExpectSameMatrix(leaf->transform().CachedWorldMatrix(), leaf->transform().localToWorldMatrix(), c.what);
    // The stamp must differ even when a new parent leaves the leaf's world position the same.
    EXPECT_NE(leaf->transform().worldStamp(), before) << c.what;
  }
}

TEST_F(TransformCacheTest, AStillTreeKeepsItsStamp) {
  GameObject* root = GameObject::Create("root");
  GameObject* leaf = GameObject::Create("leaf", root);
  root->transform().SetPosition(Vec3(1, 2, 3));
  (void)leaf->transform().CachedWorldMatrix();
  uint64_t stamp = leaf->transform().worldStamp();
  // Reading poses and moving an unrelated object change nothing here.
  (void)root->transform().position();
  GameObject::Create("elsewhere")->transform().SetPosition(Vec3(9, 9, 9));
  (void)leaf->transform().CachedWorldMatrix();
  EXPECT_EQ(leaf->transform().worldStamp(), stamp);
  // A moved ancestor whose own matrix was already worked out again still reaches the leaf.
  root->transform().SetPosition(Vec3(4, 5, 6));
  (void)root->transform().CachedWorldMatrix();
  // The leaf has not been read since before the first move, while the root has, so this move
  // starts with the two in different states.
  root->transform().SetPosition(Vec3(7, 8, 9));
  ExpectSameMatrix(leaf->transform().CachedWorldMatrix(), leaf->transform().localToWorldMatrix(), "after two moves");
}

// A frame played without drawing runs every step and phase, and no system renders it.
TEST_F(TransformCacheTest, AFramePlayedWithoutDrawingIsNotRendered) {
  struct Counter : engine::EngineSystem {
    int renders = 0;
    void OnRender() override { ++renders; }
  } counter;
  eng().AddSystem(&counter);
  // Steps are counted from here, so the check doesn't depend on what the engine ran before.
  uint64_t steps = eng().fixedStepCount();
  // At 20 ms a step this frame runs two steps and the next one runs one, which gives the 3 below,
  // but only the second frame is drawn.
  eng().RunFrame(0.04, false);
  eng().RunFrame(0.02, true);
  EXPECT_EQ(counter.renders, 1);
  EXPECT_EQ(eng().fixedStepCount() - steps, 3u);
  // The engine was given the address of a local object and outlives this function, so the system
  // has to be taken out before it goes out of scope.
  eng().RemoveSystem(&counter);
}

}  // namespace
