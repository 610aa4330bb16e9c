#include "game/autoplay/autoplay_map.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/collider.h"
#include "game/level/obj_move.h"

namespace game {
namespace {

bool Has(const std::string& s, const char* w) { return s.find(w) != std::string::npos; }
bool Starts(const std::string& s, const char* w) { return s.rfind(w, 0) == 0; }

GroundRect Flat(const engine::Aabb& b, const engine::Vec3& shift = engine::Vec3(0)) {
  return {b.min.x + shift.x, b.max.x + shift.x, b.min.z + shift.z, b.max.z + shift.z};
}

GroundRect Hull(const GroundRect& a, const GroundRect& b) {
  return {std::min(a.x0, b.x0), std::max(a.x1, b.x1), std::min(a.z0, b.z0), std::max(a.z1, b.z1)};
}

// The colliders of a piece, solid or triggers.
std::vector<engine::Aabb> Boxes(const engine::GameObject* obj, bool triggers) {
  std::vector<engine::Aabb> out;
  for (engine::Collider* c : obj->GetComponentsInChildren<engine::Collider>())
    if (c->isTrigger == triggers) out.push_back(c->bounds());
  return out;
}

// Everywhere a moving hazard can reach: its box where it is, where it starts and where it
// goes, grown to the circle it sweeps when it turns.
GroundRect Reach(const engine::GameObject* obj, const engine::Aabb& box) {
  GroundRect r = Flat(box);
  const float cx = (r.x0 + r.x1) / 2, cz = (r.z0 + r.z1) / 2;
  const float hx = (r.x1 - r.x0) / 2, hz = (r.z1 - r.z0) / 2;
  const float turn = std::sqrt(hx * hx + hz * hz);
  r = {cx - turn, cx + turn, cz - turn, cz + turn};
  if (auto* mover = obj->GetComponent<MovePart>()) {
    const engine::Vec3 at = obj->transform().position();
    r = Hull(r, {r.x0 + mover->beginPos.x - at.x, r.x1 + mover->beginPos.x - at.x, r.z0 + mover->beginPos.z - at.z,
                 r.z1 + mover->beginPos.z - at.z});
    r = Hull(r, {r.x0 + mover->aimPos.x - at.x, r.x1 + mover->aimPos.x - at.x, r.z0 + mover->aimPos.z - at.z,
                 r.z1 + mover->aimPos.z - at.z});
  }
  return r;
}

}  // namespace

SegmentMap SegmentMap::Read(const engine::GameObject* seg, float beginX, float endX) {
  SegmentMap map;
  map.beginX = beginX;
  map.endX = endX;
  if (!seg) return map;
  for (engine::Transform* t : seg->transform().children()) {
    const engine::GameObject* obj = t->gameObject();
    const std::string& name = obj->name();
    if (Starts(name, "Trap") && !Starts(name, "TrapShadow")) {
      for (const engine::Aabb& b : Boxes(obj, true)) map.hazards.push_back(Reach(obj, b));
    } else if (Starts(name, "Obstacles")) {
      for (const engine::Aabb& b : Boxes(obj, true)) map.hazards.push_back(Flat(b));
    } else if (Starts(name, "mushroom")) {
      for (const engine::Aabb& b : Boxes(obj, true)) map.mushrooms.push_back(Flat(b));
    } else if (Has(name, "Block") || Has(name, "Bridge")) {
      // A piece that moves in once counts where it arrives; one that keeps moving is not
      // ground to rely on.
      if (obj->GetComponent<ObjLoopMove>()) continue;
      engine::Vec3 shift(0);
      if (auto* once = obj->GetComponent<ObjOnceMove>()) shift = once->aimPos - obj->transform().position();
      for (const engine::Aabb& b : Boxes(obj, false))
        if (b.max.y + shift.y > -1.0f && b.max.y + shift.y < 1.0f) map.ground.push_back(Flat(b, shift));
    }
  }
  return map;
}

bool SegmentMap::GroundAt(float x, float z, float margin) const {
  // Outside the segment the combat floor (full width) or the previous floor lies.
  if (x < beginX || x > endX) return std::fabs(z) < 6.5f;
  for (const GroundRect& g : ground)
    if (x >= g.x0 && x <= g.x1 && z >= g.z0 + margin && z <= g.z1 - margin) return true;
  return false;
}

bool SegmentMap::HazardAt(float x, float z, float grow) const {
  for (const GroundRect& h : hazards)
    if (h.Contains(x, z, grow)) return true;
  return false;
}

bool SegmentMap::MushroomAt(float x, float z, float grow, float* mushroomX) const {
  for (const GroundRect& m : mushrooms)
    if (m.Contains(x, z, grow)) {
      *mushroomX = m.x0;
      return true;
    }
  return false;
}

float LanePlan::SafeDistance(const SegmentMap& map, float x, float z, float laneZ, float lateralPerX, float maxDist,
                             float airborneUntil, float body) {
  constexpr float kStep = 1.0f;
  constexpr float kFooting = 0.8f;  // how far inside the ground's edge the middle must stay
  // The middle well inside a mushroom's box: the keys stop up to half a step off the aim.
  constexpr float kOnMushroom = -0.5f;
  float airUntil = airborneUntil;
  for (float d = kStep; d <= maxDist; d += kStep) {
    const float px = x + d;
    const float reach = d * lateralPerX;
    const float pz = laneZ > z ? std::min(laneZ, z + reach) : std::max(laneZ, z - reach);
    float mx = 0;
    if (px > airUntil && map.MushroomAt(px, pz, kOnMushroom, &mx)) airUntil = mx + kJumpLength;
    if (px <= airUntil) continue;  // in the air: over gaps and low hazards
    if (map.HazardAt(px, pz, body)) return d;
    if (!map.GroundAt(px, pz, kFooting)) return d;
  }
  return maxDist;
}

}  // namespace game
