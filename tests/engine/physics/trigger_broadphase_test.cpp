// The trigger pass's two pair finders against the plain definition: every pair of items of
// wanted layers whose bounds overlap, each once. The pass picks one finder by the number of
// colliders, so they must agree on every scene, odd coordinates included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/physics_internal.h"

namespace {

using engine::Aabb;
using engine::BroadItem;
using engine::Vec3;
using Pairs = std::vector<std::pair<int, int>>;

// A finder may give a pair either way round and in any sequence. Putting the smaller index first
// and sorting makes lists comparable; duplicates are kept, so a pair found twice still fails.
Pairs Normalised(Pairs p) {
  for (auto& [a, b] : p)
    if (a > b) std::swap(a, b);
  std::sort(p.begin(), p.end());
  return p;
}

// With i below j and both rising, the result is already in the form Normalised gives. It reads
// just the row of the first item's layer, so want has to be symmetric.
Pairs BruteForce(const std::vector<BroadItem>& items, const uint32_t want[32]) {
  Pairs out;
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j)
      if (((want[items[i].layer] >> items[j].layer) & 1u) && items[i].box.Overlaps(items[j].box))
        out.push_back({static_cast<int>(i), static_cast<int>(j)});
  return out;
}

BroadItem Around(const Vec3& c, const Vec3& half, int layer) { return {{c - half, c + half}, layer}; }

TEST(TriggerBroadphaseTest, GridAndSweepFindExactlyTheOverlappingPairsOfWantedLayers) {
  // The fixed seed repeats the scenes from run to run. They all draw from this one generator, so
  // adding or moving a case changes the scenes after it.
  std::mt19937 rng(5);
  auto uni = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  // Each looking item ends exactly where a held one begins (touching counts), from the left or
  // from below; half of them are as wide as the widest, so how far the held items reach down
  // must not fall short, not even by a rounding step.
  auto touching = [&](float base) {
    std::vector<BroadItem> s;
    for (int i = 0; i < 60; ++i)
      s.push_back(Around(Vec3(base + uni(0, 40), 0, -0.2f * base + uni(0, 20)), Vec3(uni(0.2f, 1.2f), 1, uni(0.2f, 1.2f)), 9));
    // Fixed before the loop below appends to s, so that the modulo there picks held items and
    // never a looking one.
    const size_t held = s.size();
    for (int i = 0; i < 1200; ++i) {
      // This refers into s, and push_back may move the elements, so it must not be used after the
      // push at the end of the pass.
      const Aabb& a = s[static_cast<size_t>(i) % held].box;
      const bool widest = i % 2 == 0;
      const float w = widest ? 3.0f : uni(0.05f, 3.0f), h = widest ? 2.5f : uni(0.05f, 2.5f);
      // Ends at the held item's lower corner in both x and z. The two lines below shift some
      // narrower ones to share a side instead. At a base of 1e6 neighbouring floats are 0.0625
      // apart in x, so the stored width can differ from w.
      BroadItem b{{Vec3(a.min.x - w, -1, a.min.z - h), Vec3(a.min.x, 1, a.min.z)}, 10};
      if (i % 4 == 1) b.box.min.z = a.min.z, b.box.max.z = a.min.z + h;
      if (i % 4 == 3) b.box.min.x = a.min.x, b.box.max.x = a.min.x + w;
      s.push_back(b);
    }
    return s;
  };
  struct Case {
    const char* name;
    std::function<std::vector<BroadItem>()> scene;
  };
  const Case cases[] = {
      {"bullets, enemies and a floor in an arena",
       [&] {
         // Integer division lays the blocks out in 3 rows of 20. Neighbours touch, but layer 11 is
         // not set to meet itself, so they form no pairs.
         std::vector<BroadItem> s;
         for (int i = 0; i < 60; ++i) s.push_back(Around(Vec3(3.0f * (i % 20), -0.5f, -9.0f + 3.0f * (i / 20)), Vec3(1.5f, 0.5f, 1.5f), 11));
         for (int i = 0; i < 40; ++i) s.push_back(Around(Vec3(uni(0, 60), 1, uni(-10, 10)), Vec3(0.8f), 9));
         for (int i = 0; i < 1500; ++i) s.push_back(Around(Vec3(uni(0, 60), uni(-0.5f, 1.5f), uni(-10, 10)), Vec3(0.5f), 10));
         return s;
       }},
      {"one layer piled on one point, meeting itself",
       [&] {
         std::vector<BroadItem> s;
         // Centres differ by at most about 0.2 per axis against a combined half size of 0.6, so
         // every pair overlaps: 300 * 299 / 2 = 44850 pairs.
         for (int i = 0; i < 300; ++i) s.push_back(Around(Vec3(uni(-0.1f, 0.1f), 0, uni(-0.1f, 0.1f)), Vec3(0.3f), 10));
         return s;
       }},
      {"boxes touching edge to edge, on cell borders",
       [&] {
         std::vector<BroadItem> s;
         // Whole-number centres and halves of 0.5 are exact in floats: the box at 0 ends at 0.5,
         // just where the box at 1 begins.
         for (int i = 0; i < 700; ++i) s.push_back(Around(Vec3(static_cast<float>(i % 30), 0, static_cast<float>(i / 30)), Vec3(0.5f), 9 + i % 2));
         return s;
       }},
      {"a few huge areas over small bullets",
       [&] {
         std::vector<BroadItem> s;
         for (int i = 0; i < 4; ++i) s.push_back(Around(Vec3(uni(0, 100), 0, 0), Vec3(uni(20, 200), 1, uni(5, 50)), 12));
         // Heights run from -2 to 2 while areas and bullets meet only within 1.3 of zero, so a
         // finder that ignored y would report too many pairs.
         for (int i = 0; i < 900; ++i) s.push_back(Around(Vec3(uni(0, 100), uni(-2, 2), uni(-20, 20)), Vec3(0.3f), 10));
         return s;
       }},
      {"far apart, unbounded and NaN bounds",
       [&] {
         std::vector<BroadItem> s;
         for (int i = 0; i < 600; ++i) {
           // Near 5e9 neighbouring floats are 512 apart, so adding 0.6 changes nothing and the box
           // shrinks to a point in x and z.
           const float far = i % 3 == 0 ? 1e9f : 1.0f;
           s.push_back(Around(Vec3(uni(-5, 5) * far, 0, uni(-5, 5) * far), Vec3(0.6f), 9 + i % 2));
         }
         s.push_back({{Vec3(-inf, -1, -inf), Vec3(inf, 1, inf)}, 12});  // everywhere
         s.push_back({{Vec3(-inf, -1, 0), Vec3(0, 1, 0)}, 9});
         // How a NaN bound compares is left to Overlaps, which BruteForce asks too; the finders
         // must come to the same answer.
         s.push_back({{Vec3(nan, 0, 0), Vec3(1, 1, 1)}, 10});
         s.push_back({{Vec3(0, 0, 0), Vec3(1, nan, 1)}, 10});
         return s;
       }},
      {"items of many widths touching the near side of others", [&] { return touching(0); }},
      {"the same far from the origin, where floats are coarse", [&] { return touching(1e6f); }},
      {"nothing", [] { return std::vector<BroadItem>{}; }},
  };
  uint32_t want[32] = {};
  // Sets the bit in both rows, which keeps want symmetric. For meet(10, 10) both lines set the
  // same bit.
  auto meet = [&](int a, int b) {
    want[a] |= 1u << b;
    want[b] |= 1u << a;
  };
  meet(10, 9);
  meet(10, 11);
  meet(10, 12);
  meet(9, 12);
  meet(10, 10);
  // Shared by both finders and all scenes, so anything left over from an earlier call must not
  // affect a later result.
  engine::BroadScratch scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<BroadItem> items = c.scene();
    const Pairs expected = BruteForce(items, want);
    Pairs grid, sweep;
    engine::GridPairs(items, want, grid, scratch);
    engine::SweepPairs(items, want, sweep, scratch);
    EXPECT_EQ(grid.size(), expected.size()) << "each pair once";
    EXPECT_EQ(Normalised(grid), expected);
    EXPECT_EQ(sweep.size(), expected.size()) << "each pair once";
    EXPECT_EQ(Normalised(sweep), expected);
  }
}

}  // namespace
