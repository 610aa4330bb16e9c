// The trigger side of the world: every pair of colliders where one is a trigger and the
// layers meet, found by the broadphase (broadphase.cpp) and tested along the step's motion so
// that fast small shapes cannot skip a target; events follow in the order of the pairs' keys.
#include <algorithm>
#include <cmath>

#include "engine/physics/physics_internal.h"

namespace engine {
namespace {

constexpr int kMaxSubsteps = 64;
// From this many live colliders on, the grid finds the pairs; below, the sweep.
constexpr size_t kGridFrom = 512;

// Overlap anywhere along the step's motion of both shapes (rotation and size as now).
bool SweptOverlap(const ColliderEntry& a, const ColliderEntry& b) {
  Vec3 da = a.shape.center - a.prevShape.center;
  Vec3 db = b.shape.center - b.prevShape.center;
  float rel = glm::length(da - db);
  float step = std::max(0.02f, 0.5f * std::min(a.shape.Thickness(), b.shape.Thickness()));
  int n = std::clamp(static_cast<int>(std::ceil(rel / step)), 1, kMaxSubsteps);
  // A collider in its first step also counts the place where it appeared.
  int first = a.firstPass || b.firstPass ? 0 : 1;
  if (n == 1 && first == 1) return Overlap(a.shape, b.shape);
  for (int k = n; k >= first; --k) {
    float back = 1.0f - static_cast<float>(k) / static_cast<float>(n);
    if (Overlap(a.shape.Translated(-da * back), b.shape.Translated(-db * back))) return true;
  }
  return false;
}

}  // namespace

void RefreshSweep(ColliderEntry& e) {
  Vec3 moved = e.shape.center - e.prevShape.center;
  if (glm::dot(moved, moved) > PhysicsWorld::kTeleportDistance * PhysicsWorld::kTeleportDistance) e.prevShape = e.shape;
  e.swept = e.shape.Bounds().Union(e.prevShape.Bounds());
}

void PhysicsWorld::RecordSpawnPoses() {
  // Colliders that have not had their first step yet remember where they stand now, so
  // their first sweep covers the way from here (a bullet placed, then moved in FixedUpdate).
  for (auto& up : d_->entries) {
    ColliderEntry& e = *up;
    if (!e.firstPass) continue;
    e.spawnPose = WorldPose(e.collider->transform());
    e.hasSpawnPose = true;
  }
}

void PhysicsWorld::TriggerPass(std::vector<Delivery>& out) {
  PhysicsDetail& d = *d_;
  auto& live = d.live;
  auto& items = d.broadItems;
  auto& facts = d.liveFacts;
  live.clear();
  items.clear();
  facts.clear();
  d.firstPassLive.clear();
  uint32_t used = 0;
  uint32_t triggerLayers = 0;
  for (auto& up : d.entries) {
    ColliderEntry& e = *up;
    if (!e.ready || !e.built) continue;
    if (e.body) RefreshSweep(e);  // the body's move was written back after the sync
    live.push_back(&e);
    items.push_back({e.swept, e.layer});
    facts.push_back({e.object, e.body, e.trigger});
    if (e.firstPass) d.firstPassLive.push_back(&e);
    used |= 1u << e.layer;
    if (e.trigger) triggerLayers |= 1u << e.layer;
  }
  // Which layers are tested against which: they meet, and one of them holds a trigger (solid
  // against solid is Bullet's business).
  uint32_t want[32] = {};
  for (int la = 0; la < 32; ++la) {
    if (!((used >> la) & 1u)) continue;
    for (int lb = 0; lb < 32; ++lb)
      if (((used >> lb) & 1u) && ((masks_[la] >> lb) & 1u) && (((triggerLayers >> la) | (triggerLayers >> lb)) & 1u))
        want[la] |= 1u << lb;
  }
  auto& candidates = d.candidates;
  candidates.clear();
  if (items.size() >= kGridFrom)
    GridPairs(items, want, candidates, d.broad);
  else
    SweepPairs(items, want, candidates, d.broad);

  std::vector<OverlapPair>& found = d.found;
  found.clear();
  for (const auto& [i, j] : candidates) {
    const PhysicsDetail::LiveFacts& fa = facts[static_cast<size_t>(i)];
    const PhysicsDetail::LiveFacts& fb = facts[static_cast<size_t>(j)];
    if (!fa.trigger && !fb.trigger) continue;
    if (fa.object == fb.object || (fa.body && fa.body == fb.body)) continue;
    ColliderEntry* a = live[static_cast<size_t>(i)];
    ColliderEntry* b = live[static_cast<size_t>(j)];
    if (!SweptOverlap(*a, *b)) continue;
    if (a->serial > b->serial) std::swap(a, b);
    OverlapPair p;
    p.keyA = a->serial;
    p.keyB = b->serial;
    p.a = a->collider;
    p.b = b->collider;
    p.bodyObjA = a->bodyObject;
    p.bodyObjB = b->bodyObject;
    found.push_back(std::move(p));
  }
  for (ColliderEntry* e : d.firstPassLive) e->firstPass = false;
  std::sort(found.begin(), found.end());

  // Compare with the last step: new pairs enter, kept ones stay, missing ones exit.
  auto deliver = [&](Delivery::Kind kind, const OverlapPair& p, int side, bool entered) {
    Delivery dl;
    dl.kind = kind;
    dl.side = static_cast<uint8_t>(side);
    dl.entered = entered;
    dl.keyA = p.keyA;
    dl.keyB = p.keyB;
    dl.self = side == 0 ? p.a : p.b;
    dl.other = side == 0 ? p.b : p.a;
    dl.selfBodyObject = side == 0 ? p.bodyObjA : p.bodyObjB;
    out.push_back(std::move(dl));
  };
  std::vector<OverlapPair>& next = d.nextOverlaps;
  next.clear();
  next.reserve(found.size());
  auto& old = d.overlaps;
  size_t i = 0, j = 0;
  while (i < old.size() || j < found.size()) {
    if (j >= found.size() || (i < old.size() && old[i] < found[j])) {
      deliver(Delivery::Exit, old[i], 0, old[i].enteredA);
      deliver(Delivery::Exit, old[i], 1, old[i].enteredB);
      ++i;
    } else if (i >= old.size() || found[j] < old[i]) {
      deliver(Delivery::Enter, found[j], 0, false);
      deliver(Delivery::Enter, found[j], 1, false);
      next.push_back(std::move(found[j]));
      ++j;
    } else {
      deliver(Delivery::Stay, old[i], 0, old[i].enteredA);
      deliver(Delivery::Stay, old[i], 1, old[i].enteredB);
      next.push_back(std::move(old[i]));
      ++i;
      ++j;
    }
  }
  old.swap(next);
  next.clear();
  found.clear();
}

}  // namespace engine
