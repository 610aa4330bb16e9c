// Every parkour segment present under assets/prefabs/segments (the test segments now, the
// 66 of the levels later) obeys the rules a fair track needs: markers, one theme, moving
// parts with sane fields, a mushroom before every gap, gaps a jump clears, ground wherever a
// fall's respawn can land, calm ends and room to steer between slalom obstacles.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>

#include "engine/assets/prefab_loader.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/level/level_components.h"
#include "game/level/obj_move.h"
#include "game/level/pickups.h"
#include "game/level/seg_mgr.h"
#include "game/level/seg_step.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Vec3;

constexpr float kJump = 40;              // a mushroom jump (see the player model's jump test)
constexpr float kMaxGap = kJump * 0.75f;  // a jump taken a little late still lands
constexpr float kRunSpeed = 50;           // units per second
constexpr float kTrackHalf = 7;
// A fall is noticed about 10 past the edge, the respawn comes 90 frames (about 90 units)
// later and the drop from 50 carries it some 35 further.
constexpr float kRespawnFrom = 90, kRespawnTo = 140;

struct Span {
  float a, b;
};

class SegmentContentTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    game::RegisterLevelComponents();
  }
  static std::vector<std::string> SegmentNames() {
    std::vector<std::string> out;
    std::filesystem::path dir = std::filesystem::path(KIVARO_SOURCE_DIR) / "assets/prefabs/segments";
    for (const auto& f : std::filesystem::directory_iterator(dir))
      if (f.path().extension() == ".json") out.push_back(f.path().stem().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

// World box of a collider, moved by `shift`.
void Bounds(const engine::BoxCollider* box, const Vec3& shift, Vec3* lo, Vec3* hi) {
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

// The ground under the middle of the track (z = 0): solid boxes of pieces whose name holds
// "Block", with their top at y 0; pieces rising into place count where they arrive.
std::vector<Span> MiddleGround(const engine::GameObject* seg, std::vector<std::string>* problems) {
  std::vector<Span> spans;
  for (engine::Transform* ch : seg->transform().children()) {
    engine::GameObject* g = ch->gameObject();
    if (g->name().find("Block") == std::string::npos) continue;
    Vec3 shift(0);
    // Pieces that come and go are a bonus, never the ground a runner needs.
    auto* part = g->GetComponent<game::MovePart>();
    if (part && !dynamic_cast<game::ObjOnceMove*>(part)) continue;
    if (auto* once = g->GetComponent<game::ObjOnceMove>()) {
      shift = once->aimPos - once->beginPos;
      // It must be in place well before the runner arrives.
      if (once->switchDis / kRunSpeed - once->moveTime / 1000.0f < 0.2f)
        problems->push_back(g->name() + " rises too late");
    }
    for (auto* box : g->GetComponentsInChildren<engine::BoxCollider>(true)) {
      if (box->isTrigger) continue;
      Vec3 lo, hi;
      Bounds(box, shift, &lo, &hi);
      if (std::fabs(hi.y) > 0.05f) problems->push_back(g->name() + " has its top at " + std::to_string(hi.y));
      if (lo.z <= -0.5f && hi.z >= 0.5f) spans.push_back({lo.x, hi.x});
    }
  }
  std::sort(spans.begin(), spans.end(), [](const Span& l, const Span& r) { return l.a < r.a; });
  std::vector<Span> merged;
  for (const Span& s : spans) {
    if (!merged.empty() && s.a <= merged.back().b + 0.01f)
      merged.back().b = std::max(merged.back().b, s.b);
    else
      merged.push_back(s);
  }
  return merged;
}

bool Covered(const std::vector<Span>& ground, float x) {
  for (const Span& s : ground)
    if (x >= s.a - 0.01f && x <= s.b + 0.01f) return true;
  return false;
}

TEST_F(SegmentContentTest, EverySegmentIsFairToRun) {
  std::vector<std::string> names = SegmentNames();
  ASSERT_GE(names.size(), 3u) << "the test segments of the three themes";
  const std::regex numbered("seg([0-9]+)"), test("test_(glass|sea|desert)");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    engine::GameObject* seg = engine::PrefabLoader::Load("prefabs/segments/" + name);
    ASSERT_NE(seg, nullptr);
    std::vector<std::string> problems;

    // Markers.
    engine::Transform* begin = seg->transform().Find("beginPos");
    engine::Transform* end = seg->transform().Find("endPos");
    ASSERT_NE(begin, nullptr);
    ASSERT_NE(end, nullptr);
    const float x0 = begin->position().x, x1 = end->position().x;
    EXPECT_GT(x1 - x0, 300);
    EXPECT_NEAR(end->position().z - begin->position().z, 0, 1e-3) << "the combat area continues straight on";

    // Theme: one theme word on every ground piece, the one its number or name asks for.
    game::SegType theme = game::ThemeOfSegment(seg);
    std::smatch m;
    if (std::regex_match(name, m, numbered)) {
      EXPECT_EQ(theme, game::ThemeOfSegNum(std::stoi(m[1])));
    }
    if (std::regex_match(name, m, test)) {
      EXPECT_STREQ(game::SegTypeName(theme), m[1].str().c_str());
    }
    const char* word = theme == game::SegType::sea ? "HaidiBlock" : theme == game::SegType::desert ? "ShamoBlock" : "GlassBlock";
    bool anyGround = false;
    for (engine::Transform* ch : seg->transform().children()) {
      const std::string& n = ch->gameObject()->name();
      if (n.find("Block") == std::string::npos) continue;
      anyGround = true;
      EXPECT_NE(n.find(word), std::string::npos) << n << " in a segment of " << word;
    }
    EXPECT_TRUE(anyGround);

    // Moving parts: direct children (the builder shifts only theirs), sane fields, and the
    // ones the runner sets off show themselves at least 0.6 s ahead.
    for (auto* part : seg->GetComponentsInChildren<game::MovePart>(true)) {
      const std::string& n = part->gameObject()->name();
      EXPECT_EQ(part->gameObject()->parent(), seg) << n;
      EXPECT_GT(part->moveTime, 0) << n;
      EXPECT_LE(part->moveTime, 10000) << n;
      for (Vec3 p : {part->beginPos, part->aimPos}) {
        EXPECT_GE(p.x, x0 - 60) << n;
        EXPECT_LE(p.x, x1 + 20) << n;
        EXPECT_LE(std::fabs(p.z), 20) << n;
        EXPECT_LE(std::fabs(p.y), 30) << n;
      }
      float switchDis = -1;
      if (auto* once = dynamic_cast<game::ObjOnceMove*>(part)) switchDis = once->switchDis;
      if (auto* t4 = dynamic_cast<game::trap_4*>(part)) switchDis = t4->switchDis;
      if (auto* loop = dynamic_cast<game::ObjLoopMove*>(part)) {
        EXPECT_GE(loop->stayTime, 0) << n;
      }
      if (switchDis >= 0 && n.find("Block") == std::string::npos) {
        EXPECT_GE(switchDis / kRunSpeed, 0.6f) << n << ": too little warning";
      }
      // A hazard hurts through its child trigger "Obstacles".
      if (n.rfind("Trap", 0) == 0) {
        EXPECT_NE(part->gameObject()->FindChild("Obstacles"), nullptr) << n;
      }
    }
    for (auto* pick : seg->GetComponentsInChildren<game::TrackPickupSc>(true)) EXPECT_GE(pick->coinNum, 0);

    // Gaps: a mushroom just before each, no longer than a jump clears, ground where a fall
    // is put back down.
    std::vector<Span> ground = MiddleGround(seg, &problems);
    std::vector<Span> gaps;
    float at = x0;
    for (const Span& s : ground) {
      if (s.b < x0) continue;
      if (s.a > at + 0.01f) gaps.push_back({at, std::min(s.a, x1)});
      at = std::max(at, s.b);
      if (at >= x1) break;
    }
    if (at < x1 - 0.01f) gaps.push_back({at, x1});
    std::vector<Vec3> mushrooms;
    for (engine::Transform* ch : seg->transform().children())
      if (ch->gameObject()->name().find("mushroom") != std::string::npos) mushrooms.push_back(ch->position());
    for (const Span& gap : gaps) {
      std::string where = "gap " + std::to_string(gap.a - x0) + " to " + std::to_string(gap.b - x0);
      EXPECT_LE(gap.b - gap.a, kMaxGap) << where;
      bool launch = std::any_of(mushrooms.begin(), mushrooms.end(), [&](const Vec3& p) {
        return p.x < gap.a && p.x >= gap.a - 10 && std::fabs(p.z) <= kTrackHalf && Covered(ground, p.x);
      });
      EXPECT_TRUE(launch) << where << " has no mushroom on the track just before it";
      for (float x = gap.a + kRespawnFrom; x <= std::min(gap.b + kRespawnTo, x1); x += 1)
        if (!Covered(ground, x)) {
          problems.push_back(where + ": a respawn may land on nothing at " + std::to_string(x - x0));
          break;
        }
    }
    EXPECT_LT(gaps.size(), 20u);
    // Calm at both ends: no hazard within 60 of the start or the end.
    for (engine::Transform* ch : seg->transform().children()) {
      const std::string& n = ch->gameObject()->name();
      if (n.find("Obstacles") == std::string::npos && n.rfind("Trap", 0) != 0) continue;
      float x = ch->position().x;
      EXPECT_TRUE(x > x0 + 60 && x < x1 - 60) << n << " is not on the calm stretches";
    }
    // Slalom: between obstacles that ask for a change of side, room to steer across (a third
    // of a second at 50 a second, with margin).
    std::vector<Vec3> obstacles;
    for (engine::Transform* ch : seg->transform().children())
      if (ch->gameObject()->name().find("Obstacles") != std::string::npos) obstacles.push_back(ch->position());
    std::sort(obstacles.begin(), obstacles.end(), [](const Vec3& l, const Vec3& r) { return l.x < r.x; });
    // Two at the same x are one row (a gate to pass between), not a change of side.
    for (size_t i = 1; i < obstacles.size(); ++i)
      if (obstacles[i].z * obstacles[i - 1].z < 0 && obstacles[i].x - obstacles[i - 1].x > 0.5f) {
        EXPECT_GE(obstacles[i].x - obstacles[i - 1].x, 20) << "slalom at " << obstacles[i].x - x0;
      }
    for (const std::string& p : problems) ADD_FAILURE() << p;
  }
}

// What a track object does, read from its name as the player's movement reads it.
enum class Role { hurts, launches, helps, other };
Role RoleOf(const std::string& name) {
  if (name.find("Obstacles") != std::string::npos || name.rfind("Trap", 0) == 0) return Role::hurts;
  if (name.find("mushroom") != std::string::npos || name.find("ArrowSpeed") != std::string::npos) return Role::launches;
  if (name.rfind("heart", 0) == 0 || name.rfind("Coins", 0) == 0) return Role::helps;
  return Role::other;
}
// The colour family of a clearly coloured mesh: red, blue (cyan to blue), yellow or pink;
// greys, near-blacks, whites and pale tints belong to none.
enum class Family { none, red, blue, yellow, pink, otherHue };
Family FamilyOf(const engine::Vec4& c) {
  const float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  if (mx < 0.3f || mx - mn < 0.35f * mx) return Family::none;
  float h;
  if (mx == c.r) h = std::fmod((c.g - c.b) / (mx - mn) * 60 + 360, 360);
  else if (mx == c.g) h = (c.b - c.r) / (mx - mn) * 60 + 120;
  else h = (c.r - c.g) / (mx - mn) * 60 + 240;
  if (h < 22 || h >= 345) return Family::red;
  if (h >= 180 && h < 250) return Family::blue;
  if (h >= 35 && h < 65) return Family::yellow;
  if (h >= 290 && h < 345) return Family::pink;
  return Family::otherHue;
}

// Hazards read at a glance: what hurts is red (with blacks and whites), what launches or speeds
// up is blue, what helps is yellow or pink, in every segment.
TEST_F(SegmentContentTest, HurtsLaunchesAndHelpsKeepTheirColours) {
  const std::vector<std::pair<Role, std::vector<Family>>> allowed = {
      {Role::hurts, {Family::none, Family::red}},
      {Role::launches, {Family::none, Family::blue}},
      {Role::helps, {Family::none, Family::yellow, Family::pink}}};
  for (const std::string& name : SegmentNames()) {
    SCOPED_TRACE(name);
    engine::GameObject* seg = engine::PrefabLoader::Load("prefabs/segments/" + name);
    ASSERT_NE(seg, nullptr);
    for (engine::Transform* ch : seg->transform().children()) {
      const Role role = RoleOf(ch->gameObject()->name());
      for (const auto& [r, families] : allowed) {
        if (r != role) continue;
        for (auto* mr : ch->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true)) {
          const Family f = FamilyOf(mr->material().color());
          EXPECT_NE(std::find(families.begin(), families.end(), f), families.end())
              << ch->gameObject()->name() << "/" << mr->gameObject()->name() << " is of another family";
        }
      }
    }
  }
}

}  // namespace
