// Regrouping blended draws: a draw may only move past draws it does not overlap on screen,
// and the bounds that decide it must hold everything the draw can cover.
#include "engine/render/draw_batching.h"

#include <gtest/gtest.h>

#include <random>

#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "tests/support/engine_fixture.h"

namespace {
using engine::DrawBatcher;
using engine::ScreenRect;
using engine::Vec3;

// Makes a square from its low corner. The default side of 4 matters to the table below: At(0, 0)
// spans 0 to 4, so At(4, 0) shares just the edge x = 4 with it.
ScreenRect At(float x, float y, float size = 4) { return ScreenRect{x, y, x + size, y + size}; }

// kinds and rects run in parallel, one entry per draw in submission order. order lists the indices
// of those draws in the sequence expected back, and batches is the count Order must return.
struct OrderCase {
  const char* what;
  std::vector<int> kinds;
  std::vector<ScreenRect> rects;
  std::vector<int> order;
  int batches;
};

TEST(DrawBatcherTest, RegroupsOnlyPastDrawsItDoesNotOverlap) {
  // In the first row draw 2 (x from 10 to 14) is clear of draw 1 (0 to 4), so it moves ahead to
  // join draw 0, while draw 1 stays after draw 0, which it covers. In the third row draw 3 (x from
  // 52 to 56) overlaps draw 2 (50 to 54), so it cannot pass it to reach draw 0, and four batches
  // remain.
  const OrderCase cases[] = {
      {"bullets apart: a core and a trail each, two calls in all",
       {0, 1, 0, 1, 0, 1},
       {At(0, 0), At(0, 0), At(10, 0), At(10, 0), At(20, 0), At(20, 0)},
       {0, 2, 4, 1, 3, 5},
       2},
      {"all on one spot: the order stands",
       {0, 1, 0, 1},
       {At(0, 0), At(1, 1), At(2, 2), At(3, 3)},
       {0, 1, 2, 3},
       4},
      {"blocked by the draw in between, joins past the one apart",
       {0, 1, 2, 0},
       {At(0, 0), At(20, 0), At(50, 0), At(52, 2)},
       {0, 1, 2, 3},
       4},
      {"a draw that is not on screen is in nobody's way",
       {0, 1, 0},
       {At(0, 0), ScreenRect::Empty(), At(1, 1)},
       {0, 2, 1},
       2},
      {"touching edges count as overlapping",
       {0, 1, 0},
       {At(0, 0), At(4, 0), At(8, 0)},
       {0, 1, 2},
       3},
      {"one kind throughout: one call", {3, 3, 3}, {At(0, 0), At(0, 0), At(0, 0)}, {0, 1, 2}, 1},
      {"nothing to draw", {}, {}, {}, 0},
  };
  // One batcher serves every row, so anything it carried over from an earlier, longer row would
  // show as a wrong order or count in a later one.
  DrawBatcher batcher;
  for (const OrderCase& c : cases) {
    std::vector<int> order;
    EXPECT_EQ(batcher.Order(c.kinds, c.rects, &order), c.batches) << c.what;
    EXPECT_EQ(order, c.order) << c.what;
  }
}

// Any crowd: the result is a permutation made of runs of one kind, and every pair of draws
// whose order changed covers no common pixel.
TEST(DrawBatcherTest, CrowdsKeepThePictureAndBatchesAreRunsOfOneKind) {
  // The fixed seed makes a failing round repeat on the next run.
  std::mt19937 rng(7);
  DrawBatcher batcher;
  for (int round = 0; round < 40; ++round) {
    // Crowds grow from 20 draws in round 0 to 410 in round 39.
    int n = 20 + round * 10;
    // Odd rounds pack the draws into a 200-unit square and even ones spread them over 600, so both
    // many and few overlaps are tried.
    std::uniform_real_distribution<float> pos(0, round % 2 ? 200.0f : 600.0f);
    // The upper end is inclusive, so a round uses from two to five kinds.
    std::uniform_int_distribution<int> kind(0, 1 + round % 4);
    std::vector<int> kinds;
    std::vector<ScreenRect> rects;
    for (int i = 0; i < n; ++i) {
      kinds.push_back(kind(rng));
      // Draws 5, 22, 39 and so on are off screen, mixed in with squares of side 3 to 9.
      rects.push_back(i % 17 == 5 ? ScreenRect::Empty() : At(pos(rng), pos(rng), 3 + static_cast<float>(i % 7)));
    }
    std::vector<int> order;
    int batches = batcher.Order(kinds, rects, &order);
    ASSERT_EQ(static_cast<int>(order.size()), n);
    // The inverse of order: place[d] is the position at which draw d comes out. With n entries in
    // order and no draw placed twice, every draw must appear exactly once.
    std::vector<int> place(n, -1);
    for (int p = 0; p < n; ++p) {
      ASSERT_EQ(place[order[p]], -1) << "draw " << order[p] << " twice";
      place[order[p]] = p;
    }
    // Counts the changes of kind along the result. Neighbouring batches may share a kind, which
    // makes runs smaller than batches but never larger, so the check is not for equality.
    int runs = 1;
    for (int p = 1; p < n; ++p) runs += kinds[order[p]] != kinds[order[p - 1]];
    EXPECT_LE(runs, batches);
    EXPECT_LT(batches, n) << "round " << round << ": nothing was regrouped";
    // Looks at each pair once, with a submitted before b. Only pairs that came out the other way
    // round must be apart; overlapping pairs that kept their order are fine.
    for (int a = 0; a < n; ++a)
      for (int b = a + 1; b < n; ++b)
        if (place[b] < place[a]) {
          ASSERT_FALSE(rects[a].Overlaps(rects[b])) << "round " << round << ": " << b << " moved before " << a;
        }
  }
}

// The tests on this fixture pass 540 by 960 to ProjectBounds and compare the result with the
// camera's own screen points, so the fixture's screen must have that size.
class ProjectBoundsTest : public testing_support::PortraitScreenFixture {};

// Points of the box that the camera shows fall inside the bounds; a box the camera cannot show
// has empty bounds, and the cheaper test agrees.
TEST_F(ProjectBoundsTest, HoldWhatTheCameraShowsAndNothingOfWhatItCannot) {
  engine::GameObject* g = engine::GameObject::Create("cam");
  g->transform().SetPosition(Vec3(0, 3, -10));
  g->transform().SetEulerAngles(Vec3(15, 0, 0));
  auto* cam = g->AddComponent<engine::Camera>();
  engine::Mat4 vp = cam->ViewProjection();
  struct Case {
    const char* what;
    Vec3 lo, hi;
    bool visible;
  };
  // The eye sits at (0, 3, -10), and the second and third boxes contain it. Some of their corners
  // lie behind the eye, where a plain perspective divide would mirror them, so bounds taken from
  // the eight projected corners alone would be wrong.
  const Case cases[] = {
      {"in front", Vec3(-1, 0, 0), Vec3(1, 2, 2), true},
      {"reaching behind the eye", Vec3(-0.5f, 2.5f, -12), Vec3(0.5f, 3.5f, 0), true},
      {"around the eye", Vec3(-1, 2, -11), Vec3(1, 4, -9), true},
      {"wholly behind the eye", Vec3(-1, 2, -20), Vec3(1, 4, -14), false},
      {"far off to the side", Vec3(60, 0, 0), Vec3(62, 2, 2), false},
      {"below the screen", Vec3(-1, -60, 5), Vec3(1, -58, 6), false},
  };
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> unit(0, 1);
  for (const Case& c : cases) {
    ScreenRect r = engine::ProjectBounds(vp, c.lo, c.hi, 540, 960);
    EXPECT_EQ(!r.empty(), c.visible) << c.what;
    EXPECT_EQ(engine::MayShow(vp, c.lo, c.hi), c.visible) << c.what;
    int seen = 0;
    for (int i = 0; i < 4000; ++i) {
      // The vector product works per component, so each axis gets its own random fraction and the
      // points spread through the whole box.
      Vec3 p = c.lo + (c.hi - c.lo) * Vec3(unit(rng), unit(rng), unit(rng));
      Vec3 s = cam->WorldToScreenPoint(p);
      // Points in front of the near plane or off the screen are never drawn, so the bounds need
      // not hold them.
      if (s.z < cam->nearClipPlane || s.x < 0 || s.y < 0 || s.x > 540 || s.y > 960) continue;
      ++seen;
      EXPECT_TRUE(s.x >= r.x0 && s.x <= r.x1 && s.y >= r.y0 && s.y <= r.y1)
          << c.what << ": (" << s.x << ", " << s.y << ") outside " << r.x0 << ", " << r.y0 << ", " << r.x1 << ", "
          << r.y1;
    }
    // Without this a visible box whose samples were all skipped would pass with nothing checked.
    if (c.visible) {
      EXPECT_GT(seen, 0) << c.what;
    }
    // Bounds that are not empty must also be clipped to the screen, even for a box around the eye
    // whose projection has no limit.
    EXPECT_TRUE(r.empty() || (r.x0 >= 0 && r.y0 >= 0 && r.x1 <= 540 && r.y1 <= 960)) << c.what;
  }
}

}  // namespace
