// The 66 level segments against the measurable rules of their design: 8 to 18 s of running,
// two seconds of calm full-width track at both ends, jumps a late take-off still clears,
// time to react (traps set off early enough, nothing right after a landing or a speed arrow,
// wider slaloms in the first level), ground for the respawn after a fall from any edge the
// runner can leave, no two segments alike, the later ones of each group harder, and a clean
// line through each that a runner steering at half speed can follow without a hit or a fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "engine/assets/prefab_loader.h"
#include "engine/physics/collider.h"
#include "game/level/level_components.h"
#include "game/level/obj_move.h"
#include "game/level/seg_mgr.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vec3;

constexpr int kSegments = 66;
constexpr float kRunSpeed = 50;
// The real player's mushroom jump, take-off to landing (PlayerRunTest records jump_take_off_x
// and jump_land_x: 133.4 to 171.2); the mushroom's trigger reaches 1.2 and the runner 0.45
// towards the take-off.
constexpr float kJump = 37.7f, kReach = 0.75f * kJump, kTakeOffBefore = 1.65f;
constexpr float kCalm = 90;                            // about two seconds at each end
constexpr float kRespawnFrom = 90, kRespawnTo = 140;  // as in the content test

struct Span {
  float a, b;
};

struct Hazard {
  float x, z;
  std::string name;
};

// What a segment is made of, read along the run from its model.
struct Layout {
  float x0 = 0, x1 = 0;
  std::vector<Span> middle;                // ground under z = 0 (risen pieces where they arrive)
  std::vector<Span> fullWidth;             // ground under the whole track
  std::vector<Span> fenceL, fenceR;        // solid rails along each edge
  std::vector<Span> bridges;
  std::vector<Hazard> hazards;             // static obstacles and traps (where they act)
  std::vector<float> mushrooms, arrows;
  std::vector<const game::MovePart*> traps;
  std::string signature;                   // the kinds of its pieces in order
};

std::vector<Span> Merge(std::vector<Span> spans) {
  std::sort(spans.begin(), spans.end(), [](const Span& l, const Span& r) { return l.a < r.a; });
  std::vector<Span> out;
  for (const Span& s : spans) {
    if (!out.empty() && s.a <= out.back().b + 0.01f)
      out.back().b = std::max(out.back().b, s.b);
    else
      out.push_back(s);
  }
  return out;
}

bool Covered(const std::vector<Span>& spans, float x) {
  return std::any_of(spans.begin(), spans.end(), [x](const Span& s) { return x >= s.a - 0.01f && x <= s.b + 0.01f; });
}

void WorldBox(const engine::BoxCollider* box, const Vec3& shift, Vec3* lo, Vec3* hi) {
  const engine::Transform& t = box->gameObject()->transform();
  *lo = Vec3(1e9f);
  *hi = Vec3(-1e9f);
  for (int i = 0; i < 8; ++i) {
    Vec3 c = box->center + box->size * 0.5f * Vec3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    Vec3 w = t.TransformPoint(c) + shift;
    *lo = glm::min(*lo, w);
    *hi = glm::max(*hi, w);
  }
}

Layout Read(engine::GameObject* seg) {
  Layout l;
  l.x0 = seg->transform().Find("beginPos")->position().x;
  l.x1 = seg->transform().Find("endPos")->position().x;
  std::vector<std::pair<float, char>> kinds;
  for (engine::Transform* ch : seg->transform().children()) {
    engine::GameObject* g = ch->gameObject();
    const std::string& n = g->name();
    float x = ch->position().x;
    if (n.find("Block") != std::string::npos) {
      Vec3 shift(0);
      if (auto* once = g->GetComponent<game::ObjOnceMove>()) shift = once->aimPos - once->beginPos;
      for (auto* box : g->GetComponentsInChildren<engine::BoxCollider>(true)) {
        if (box->isTrigger) continue;
        Vec3 lo, hi;
        WorldBox(box, shift, &lo, &hi);
        if (lo.z <= -0.5f && hi.z >= 0.5f) l.middle.push_back({lo.x, hi.x});
        if (lo.z <= -6.5f && hi.z >= 6.5f) l.fullWidth.push_back({lo.x, hi.x});
        if (n.find("Bridge") != std::string::npos) l.bridges.push_back({lo.x, hi.x});
      }
      if (n.find("Bridge") != std::string::npos) kinds.push_back({x, 'B'});
      if (n.find("Rise") != std::string::npos) kinds.push_back({x, 'R'});
    } else if (n.rfind("Fence", 0) == 0) {
      for (auto* box : g->GetComponentsInChildren<engine::BoxCollider>(true)) {
        Vec3 lo, hi;
        WorldBox(box, Vec3(0), &lo, &hi);
        (hi.z < 0 ? l.fenceL : l.fenceR).push_back({lo.x, hi.x});
      }
    } else if (n.find("mushroom") != std::string::npos) {
      l.mushrooms.push_back(x);
      kinds.push_back({x, 'M'});
    } else if (n.find("ArrowSpeed") != std::string::npos) {
      l.arrows.push_back(x);
      kinds.push_back({x, 'A'});
    } else if (n.find("Obstacles") != std::string::npos) {
      l.hazards.push_back({x, ch->position().z, n});
      kinds.push_back({x, 'O'});
    } else if (n.rfind("Trap", 0) == 0 && n.rfind("TrapShadow", 0) != 0) {
      auto* part = g->GetComponent<game::MovePart>();
      Vec3 at = part ? part->aimPos : ch->position();  // where it acts
      if (part) l.traps.push_back(part);
      l.hazards.push_back({std::min(x, at.x), at.z, n});
      kinds.push_back({x, static_cast<char>('0' + (n[4] - '0'))});
    }
  }
  l.middle = Merge(l.middle);
  l.fullWidth = Merge(l.fullWidth);
  l.fenceL = Merge(l.fenceL);
  l.fenceR = Merge(l.fenceR);
  std::sort(kinds.begin(), kinds.end());
  for (const auto& k : kinds) l.signature += k.second;
  return l;
}

// Gaps in the middle ground between the markers.
std::vector<Span> Gaps(const Layout& l) {
  std::vector<Span> gaps;
  float at = l.x0;
  for (const Span& s : l.middle) {
    if (s.b < l.x0) continue;
    if (s.a > at + 0.01f) gaps.push_back({at, std::min(s.a, l.x1)});
    at = std::max(at, s.b);
  }
  return gaps;
}

class SegmentDesignTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    game::RegisterLevelComponents();
  }
};

TEST_F(SegmentDesignTest, EverySegmentKeepsTheDesignRules) {
  std::map<std::string, int> signatures;
  std::map<int, float> score;  // hazards, gaps, bridges and rising pieces per segment
  for (int num = 1; num <= kSegments; ++num) {
    const std::string name = "seg" + std::to_string(num);
    SCOPED_TRACE(name);
    engine::GameObject* seg = engine::PrefabLoader::Load("prefabs/segments/" + name);
    ASSERT_NE(seg, nullptr) << "every level segment exists";
    Layout l = Read(seg);
    const float length = l.x1 - l.x0;
    const bool firstLevel = num <= 11;
    EXPECT_GE(length, 8 * kRunSpeed);
    EXPECT_LE(length, 18 * kRunSpeed);

    // Calm at both ends: full-width track with rails, nothing to handle.
    for (Span calm : {Span{l.x0, l.x0 + kCalm}, Span{l.x1 - kCalm, l.x1}}) {
      std::string where = calm.a == l.x0 ? "the calm start" : "the straight before the end";
      for (float x = calm.a; x <= calm.b; x += 1)
        if (!Covered(l.fullWidth, x) || !Covered(l.fenceL, x) || !Covered(l.fenceR, x)) {
          ADD_FAILURE() << where << " is not full, railed track at " << x - l.x0;
          break;
        }
      for (const Hazard& h : l.hazards) EXPECT_FALSE(h.x > calm.a && h.x < calm.b) << h.name << " on " << where;
      for (float m : l.mushrooms) EXPECT_FALSE(m > calm.a && m < calm.b) << "a mushroom on " << where;
      for (const game::MovePart* p : l.traps)
        EXPECT_FALSE(p->beginPos.x > calm.a && p->beginPos.x < calm.b) << p->gameObject()->name() << " on " << where;
    }

    // Jumps: the far edge within three quarters of the real jump from the take-off, and time
    // to react after the landing.
    std::vector<Span> gaps = Gaps(l);
    for (const Span& gap : gaps) {
      float launch = -1e9f;
      for (float m : l.mushrooms)
        if (m < gap.a && m > launch) launch = m;
      EXPECT_LE(gap.b - (launch - kTakeOffBefore), kReach) << "gap at " << gap.a - l.x0;
      const float settle = firstLevel ? 50 : 30;
      for (const Hazard& h : l.hazards)
        EXPECT_FALSE(h.x > launch && h.x < gap.b + settle) << h.name << " too close to the landing at " << gap.b - l.x0;
    }
    // A speed arrow stands on a straight: the faster run meets no gap and no hazard at once.
    for (float a : l.arrows) {
      for (float m : l.mushrooms) EXPECT_FALSE(m > a && m < a + 100) << "a gap right after the arrow at " << a - l.x0;
      for (const Hazard& h : l.hazards) EXPECT_FALSE(h.x > a && h.x < a + 100) << h.name << " right after the arrow";
    }
    // Traps the runner sets off: a second of warning in the first level, 0.6 s later on.
    for (const game::MovePart* p : l.traps) {
      float switchDis = -1;
      if (auto* once = dynamic_cast<const game::ObjOnceMove*>(p)) switchDis = once->switchDis;
      if (auto* t4 = dynamic_cast<const game::trap_4*>(p)) switchDis = t4->switchDis;
      if (switchDis >= 0) {
        EXPECT_GE(switchDis / kRunSpeed, firstLevel ? 1.0f : 0.6f) << p->gameObject()->name();
      }
    }
    // Slaloms of the first level leave more room to steer across than the general 20.
    if (firstLevel) {
      std::vector<Hazard> obstacles;
      for (const Hazard& h : l.hazards)
        if (h.name.rfind("Obstacles", 0) == 0) obstacles.push_back(h);
      std::sort(obstacles.begin(), obstacles.end(), [](const Hazard& a, const Hazard& b) { return a.x < b.x; });
      for (size_t i = 1; i < obstacles.size(); ++i)
        if (obstacles[i].z * obstacles[i - 1].z < 0 && obstacles[i].x - obstacles[i - 1].x > 0.5f) {
          EXPECT_GE(obstacles[i].x - obstacles[i - 1].x, 26) << "slalom at " << obstacles[i].x - l.x0;
        }
    }
    // Bridges 4 to 6 wide.
    for (engine::Transform* ch : seg->transform().children()) {
      if (ch->gameObject()->name().find("Bridge") == std::string::npos) continue;
      for (auto* box : ch->gameObject()->GetComponentsInChildren<engine::BoxCollider>(true)) {
        EXPECT_GE(box->size.z, 4 - 1e-3f) << ch->gameObject()->name();
        EXPECT_LE(box->size.z, 6 + 1e-3f) << ch->gameObject()->name();
      }
    }
    // A fall from an edge without rails (a bridge, a rising piece, a gap's rim) is put back
    // on ground: about 90 on at the middle, landing some 35 further.
    for (float x = l.x0; x <= l.x1; x += 1) {
      bool open = !Covered(l.middle, x) || !Covered(l.fullWidth, x) || !Covered(l.fenceL, x) || !Covered(l.fenceR, x);
      if (!open) continue;
      for (float y = x + kRespawnFrom; y <= std::min(x + kRespawnTo, l.x1); y += 1)
        if (!Covered(l.middle, y)) {
          ADD_FAILURE() << "a fall at " << x - l.x0 << " is put back over nothing at " << y - l.x0;
          x = l.x1;
          break;
        }
    }

    auto [it, firstSeen] = signatures.emplace(l.signature, num);
    EXPECT_TRUE(firstSeen) << "the same pieces in the same order as seg" << it->second;
    score[num] = static_cast<float>(l.hazards.size() + gaps.size() + l.bridges.size()) +
                 static_cast<float>(std::count(l.signature.begin(), l.signature.end(), 'R'));
  }
  // Each group of eleven grows harder: its last four carry more than its first four, and
  // 34-66 more than 1-33 theme by theme.
  for (int group = 0; group < 6; ++group) {
    float early = 0, late = 0;
    for (int i = 0; i < 4; ++i) {
      early += score[group * 11 + 1 + i];
      late += score[group * 11 + 8 + i];
    }
    EXPECT_GT(late, early) << "group from seg" << group * 11 + 1;
  }
  for (int group = 0; group < 3; ++group) {
    float first = 0, variants = 0;
    for (int i = 1; i <= 11; ++i) {
      first += score[group * 11 + i];
      variants += score[33 + group * 11 + i];
    }
    EXPECT_GT(variants, first) << "variants of seg" << group * 11 + 1;
  }
}

// Where the runner may be along the run: the track between the rails, a bridge's strip, a
// mushroom's trigger at a take-off, anything in the air over a gap; never in the reach of a
// hazard (a trap's whole path, grown by its turning half-diagonal).
struct Rect {
  float x0, x1, z0, z1;
};

class CleanLine {
 public:
  CleanLine(engine::GameObject* seg, const Layout& l) : l_(l) {
    for (engine::Transform* ch : seg->transform().children()) {
      engine::GameObject* g = ch->gameObject();
      const std::string& n = g->name();
      if (n.find("Bridge") != std::string::npos || n.find("Block") != std::string::npos) {
        if (n.find("Slider") != std::string::npos) continue;  // a bonus beside a bridge, not the way
        Vec3 shift(0);
        if (auto* once = g->GetComponent<game::ObjOnceMove>()) shift = once->aimPos - once->beginPos;
        for (auto* box : g->GetComponentsInChildren<engine::BoxCollider>(true)) {
          if (box->isTrigger) continue;
          Vec3 lo, hi;
          WorldBox(box, shift, &lo, &hi);
          floor_.push_back({lo.x, hi.x, lo.z + kBody, hi.z - kBody});
        }
      } else if (n.find("mushroom") != std::string::npos) {
        Vec3 p = ch->position();
        launches_.push_back({p.x - 1.2f - kBody, p.x + 1.2f + kBody, p.z - 1.2f - kBody * 0.5f, p.z + 1.2f + kBody * 0.5f});
      } else if (n.find("Obstacles") != std::string::npos || (n.rfind("Trap", 0) == 0 && n.rfind("TrapShadow", 0) != 0)) {
        engine::GameObject* hurt = n.rfind("Trap", 0) == 0 ? g->FindChild("Obstacles") : g;
        if (!hurt) continue;
        auto* box = hurt->GetComponent<engine::BoxCollider>();
        if (!box) continue;
        Vec3 lo, hi;
        WorldBox(box, Vec3(0), &lo, &hi);
        Vec3 travel(0);
        if (auto* part = g->GetComponent<game::MovePart>()) travel = part->aimPos - part->beginPos;
        float turn = n.rfind("Trap", 0) == 0 ? glm::length(box->size) * 0.5f : 0;
        float grow = kBody + kMargin + turn;
        hazards_.push_back({std::min(lo.x, lo.x + travel.x) - grow, std::max(hi.x, hi.x + travel.x) + grow,
                            std::min(lo.z, lo.z + travel.z) - grow, std::max(hi.z, hi.z + travel.z) + grow});
      }
    }
  }

  // Sweeps along x keeping the lateral places reachable from the middle at the start; returns
  // the x where none is left, or the end.
  float Follow() const {
    const int cells = static_cast<int>(2 * kHalf / kDz) + 1;
    std::vector<char> reach(cells, 0), next(cells);
    reach[cells / 2] = 1;
    const int shift = std::max(1, static_cast<int>(kSteer / kRunSpeed * kDx / kDz));
    float airUntil = -1e9f;
    for (float x = l_.x0; x <= l_.x1; x += kDx) {
      bool gap = !Covered(l_.middle, x) && !OnFloorAnywhere(x);
      std::fill(next.begin(), next.end(), 0);
      for (int i = 0; i < cells; ++i) {
        if (!reach[i]) continue;
        for (int j = std::max(0, i - shift); j <= std::min(cells - 1, i + shift); ++j) next[j] = 1;
      }
      bool any = false;
      for (int j = 0; j < cells; ++j) {
        float z = -kHalf + j * kDz;
        bool ok = next[j] && !InHazard(x, z);
        if (ok && x > airUntil) ok = OnFloor(x, z);
        next[j] = ok;
        any = any || ok;
      }
      // A take-off: the runner crossing a mushroom's trigger flies the measured jump.
      for (const Rect& m : launches_)
        if (x >= m.x0 && x <= m.x1 && x > airUntil)
          for (int j = 0; j < cells; ++j)
            if (next[j] && -kHalf + j * kDz >= m.z0 && -kHalf + j * kDz <= m.z1) {
              airUntil = m.x0 + kJump;
              std::fill(next.begin(), next.end(), 0);
              next[j] = 1;
              break;
            }
      if (!any || (gap && x > airUntil)) return x;
      reach.swap(next);
    }
    return l_.x1;
  }

 private:
  static constexpr float kBody = 0.45f, kMargin = 0.3f, kHalf = 7, kDx = 0.5f, kDz = 0.25f;
  static constexpr float kSteer = 20;  // half the steering speed: a human, not a machine
  bool OnFloor(float x, float z) const {
    return std::any_of(floor_.begin(), floor_.end(),
                       [&](const Rect& r) { return x >= r.x0 && x <= r.x1 && z >= r.z0 && z <= r.z1; });
  }
  bool OnFloorAnywhere(float x) const {
    return std::any_of(floor_.begin(), floor_.end(), [&](const Rect& r) { return x >= r.x0 && x <= r.x1; });
  }
  bool InHazard(float x, float z) const {
    return std::any_of(hazards_.begin(), hazards_.end(),
                       [&](const Rect& r) { return x >= r.x0 && x <= r.x1 && z >= r.z0 && z <= r.z1; });
  }
  bool Launch(float x, float z) const {
    return std::any_of(launches_.begin(), launches_.end(),
                       [&](const Rect& r) { return x >= r.x0 && x <= r.x1 && z >= r.z0 && z <= r.z1; });
  }
  const Layout& l_;
  std::vector<Rect> floor_, launches_, hazards_;
};

TEST_F(SegmentDesignTest, ACleanLineRunsThroughEverySegment) {
  for (int num = 1; num <= kSegments; ++num) {
    SCOPED_TRACE("seg" + std::to_string(num));
    engine::GameObject* seg = engine::PrefabLoader::Load("prefabs/segments/seg" + std::to_string(num));
    ASSERT_NE(seg, nullptr);
    Layout l = Read(seg);
    float stuck = CleanLine(seg, l).Follow();
    EXPECT_GE(stuck, l.x1) << "no clean line past " << stuck - l.x0;
  }
}

}  // namespace
