// What each behaviour fires over its first cycle, under fixed seeds: the sizes of its
// volleys in order and, for rings, their directions.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "tests/game/enemy/enemy_fixture.h"

namespace enemy_test {
namespace {

// Records the bullets an enemy fires after its birth and matches them with a table of expected
// first cycles. Watch spawns one enemy and turns newly seen bullets into volleys; the test then
// cuts that record to each alternative's window and compares the volley sizes in order. Where a
// ring is expected, RingIndices maps the bullet directions back to slot numbers. The random
// generator must be seeded before the spawn, since the seed decides which alternative comes up.
struct Volley {
  int frame = 0;
  std::string model;
  Vec3 pos{0};
  std::vector<Vec3> dirs;
};

// A full ring has as many slots as bullets; gapped44 has 44 slots of which two stay empty.
enum class RingKind { none, full, gapped44 };

// One way a first cycle may go: only volleys before `window` frames after the birth count.
struct Alternative {
  // Exclusive bound: a volley on frame 150 is outside a window of 150.
  int window;
  std::vector<int> sizes;
  RingKind ring = RingKind::none;
};

struct Row {
  int behavior;
  const char* model;
  std::vector<Alternative> alternatives;
};

std::vector<int> Times(int n, int size) { return std::vector<int>(n, size); }
std::vector<int> Concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Sizes are listed per volley, not per bullet: Times(8, 4) means eight volleys of four. Several
// alternatives in a row mean the behaviour chooses between patterns, and each has its own window
// because the patterns differ in length.
const std::vector<Row>& Rows() {
  static const std::vector<Row> rows = {
      {1, "Bud", {{150, {3, 2}}}},
      {2, "Bee", {{150, {2}}, {150, {3}}}},
      {3, "SpiderToxin", {{150, {44}, RingKind::full}}},
      {4, "Spider", {{300, {5}, RingKind::full}}},
      {6, "Bumble", {{150, Times(8, 4)}}},
      {7, "Bloom", {{300, Times(10, 3)}}},
      {8, "GolemEarth", {{370, Times(15, 6)}, {300, Times(6, 14), RingKind::full}, {230, {48}, RingKind::full}}},
      {9, "Scorpion", {{500, {44}, RingKind::full}}},
      {10, "Gloom", {{300, {1}}}},
      {11, "Cactus", {{300, Times(3, 44), RingKind::full}}},
      {12, "Shadow", {{380, {42, 42}, RingKind::gapped44}, {470, Times(12, 44), RingKind::full}}},
      {13, "Mushroom", {{330, {5}, RingKind::full}}},
      {14, "Shell", {{88, Times(17, 1)}, {55, {21}}}},
      {15, "Fungi", {{230, Times(6, 22), RingKind::full}}},
      {16, "Sprout", {{300, Times(3, 44), RingKind::full}}},
      {17, "HermitKing", {{88, Concat({20}, Times(17, 1))}, {115, {44}, RingKind::full}}},
  };
  return rows;
}

class EnemyPatternsTest : public EnemyFixture {
 protected:
  // Every bullet armed from the end of the birth for `frames` frames, grouped into volleys
  // (same frame, same model, same firing point).
  std::vector<Volley> Watch(const std::string& model, int behavior, int frames, Vec3* forward) {
    // Cell 2 is the middle lane of the farthest row, straight ahead of the player, which is why
    // the test can expect a forward of exactly (-1, 0, 0).
    engine::Ref<game::EnemyBase> enemy(Spawn(model, behavior, run_->Cell(2)));
    EXPECT_TRUE(enemy);
    EXPECT_TRUE(UntilBorn(enemy)) << model;
    // Read once the birth is over and before any further frame, so the rings are measured from the
    // facing at the start of the cycle.
    if (forward && enemy) *forward = enemy->transform().forward();
    std::set<uint64_t> seen;
    std::vector<Volley> volleys;
    auto collect = [&](int frame) {
      for (game::EnemyBullet* b : game::EnemyBullet::LiveBullets()) {
        // A bullet stays alive for many frames but must count once, in the frame it is first seen.
        if (!seen.insert(b->InstanceId()).second) continue;
        engine::Transform& t = b->transform();
        Vec3 p = t.position();
        const std::string& name = b->gameObject()->name();
        // Only the latest volley is compared, and height is ignored, so bullets of one burst that
        // start at different heights still belong together.
        if (volleys.empty() || volleys.back().frame != frame || volleys.back().model != name ||
            glm::distance(Vec3(volleys.back().pos.x, 0, volleys.back().pos.z), Vec3(p.x, 0, p.z)) > 0.01f) {
          volleys.push_back(Volley{frame, name, p, {}});
        }
        volleys.back().dirs.push_back(t.forward());
      }
    };
    // Frame 0 is collected before advancing, to catch bullets fired in the very frame the birth
    // ended.
    collect(0);
    for (int f = 1; f < frames; ++f) {
      Frames(1);
      collect(f);
    }
    return volleys;
  }
};

// The directions of a ring of n around `forward`, minus the indices that were not fired.
std::vector<int> RingIndices(const Volley& v, int n, const Vec3& forward) {
  std::vector<int> indices;
  for (const Vec3& d : v.dirs) {
    // A direction that fits no slot stays -1 and sorts to the front, where it breaks the index
    // checks that follow.
    int found = -1;
    for (int i = 0; i < n; ++i) {
      Vec3 expect = engine::Rotate(engine::AngleAxis(static_cast<float>(i) * 360.0f / n, engine::kUp), forward);
      // With 44 slots the step is about 8.2 degrees and neighbouring unit directions lie about
      // 0.14 apart, so this tolerance can match one slot at most.
      if (glm::distance(glm::normalize(Vec3(d.x, 0, d.z)), expect) < 1e-3f) found = i;
    }
    indices.push_back(found);
  }
  std::sort(indices.begin(), indices.end());
  return indices;
}

TEST_F(EnemyPatternsTest, FirstCycleOfEveryBehaviour) {
  for (const Row& row : Rows()) {
    int longest = 0;
    // One recording as long as the widest window serves all alternatives of the row.
    for (const Alternative& a : row.alternatives) longest = std::max(longest, a.window);
    std::set<size_t> matched;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(std::string(row.model) + " behaviour " + std::to_string(row.behavior) + " seed " +
                   std::to_string(seed));
      engine::Random::Seed(seed);
      Vec3 forward(0);
      std::vector<Volley> all = Watch(row.model, row.behavior, longest, &forward);
      EXPECT_LT(glm::distance(forward, Vec3(-1, 0, 0)), 1e-3f) << "born facing the player";
      bool ok = false;
      for (size_t k = 0; k < row.alternatives.size() && !ok; ++k) {
        const Alternative& alt = row.alternatives[k];
        std::vector<int> sizes;
        std::vector<const Volley*> inWindow;
        for (const Volley& v : all)
          if (v.frame < alt.window) {
            sizes.push_back(static_cast<int>(v.dirs.size()));
            inWindow.push_back(&v);
          }
        // Count and order must both agree; one extra volley inside the window rules the
        // alternative out.
        if (sizes != alt.sizes) continue;
        ok = true;
        matched.insert(k);
        for (const Volley* v : inWindow) {
          if (alt.ring == RingKind::full) {
            std::vector<int> idx = RingIndices(*v, v->dirs.size(), forward);
            // Sorted slots must read 0, 1, 2 and so on, so a doubled direction fails as surely as
            // a missing one.
            for (int i = 0; i < static_cast<int>(idx.size()); ++i) EXPECT_EQ(idx[i], i) << "ring direction";
          } else if (alt.ring == RingKind::gapped44) {
            std::vector<int> idx = RingIndices(*v, 44, forward);
            ASSERT_EQ(idx.size(), 42u);
            EXPECT_EQ(idx.front(), 0) << "straight ahead is always fired";
            std::vector<int> gaps;
            // Walks the slots alongside the sorted indices. If 2 was not fired, idx[2] is 3, so 2
            // is noted as a gap and j waits. A doubled index would stall j and produce far more
            // than two gaps.
            for (int i = 0, j = 0; i < 44; ++i) {
              if (j < 42 && idx[j] == i)
                ++j;
              else
                gaps.push_back(i);
            }
            ASSERT_EQ(gaps.size(), 2u);
            // The first gap lies 1 to 4 slots from straight ahead, about 8 to 33 degrees; the
            // second lies 2 to 6 slots away on the other side.
            EXPECT_GE(gaps[0], 1);
            EXPECT_LE(gaps[0], 4);
            EXPECT_GE(gaps[1], 38);
            EXPECT_LE(gaps[1], 42);
          }
        }
      }
      if (!ok) {
        std::string got;
        for (const Volley& v : all) got += std::to_string(v.frame) + ":" + std::to_string(v.dirs.size()) + " ";
        ADD_FAILURE() << "no alternative matched; volleys " << got;
      }
      // A clean slate for the next seed: the enemy and its bullets go.
      for (auto& e : run_->enemies) pexa::GameObject3D::DestroyObj(e);
      run_->enemies.clear();
      for (game::EnemyBullet* b : game::EnemyBullet::LiveBullets()) pexa::GameObject3D::DestroyObj(b->gameObject());
      // Watch starts with an empty record of seen bullets, so one still alive here would show up
      // as a volley of the next seed.
      Frames(1);
    }
    // Guards against an alternative that no seed reaches: Bee, for example, must show both its
    // volley of two and its volley of three.
    EXPECT_EQ(matched.size(), row.alternatives.size()) << row.model << ": some pattern never came up in 8 seeds";
  }
}

}  // namespace
}  // namespace enemy_test
