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

// Overlap anywhere along the step's motion of both shapes (rotation and size as now). A
// collider in its first step also counts the place where it appeared.
bool SweptOverlap(const ColliderMotion& a, bool aFirst, const ColliderMotion& b, bool bFirst) {
  Vec3 da = a.shape.center - a.prevCenter;
  Vec3 db = b.shape.center - b.prevCenter;
  float rel = glm::length(da - db);
  float step = std::max(0.02f, 0.5f * std::min(a.shape.Thickness(), b.shape.Thickness()));
  int n = std::clamp(static_cast<int>(std::ceil(rel / step)), 1, kMaxSubsteps);
  int first = aFirst || bFirst ? 0 : 1;
  if (n == 1 && first == 1) return Overlap(a.shape, b.shape);
  if (a.shape.kind == ShapeKind::Sphere && b.shape.kind == ShapeKind::Sphere) {
    // Bullets against round targets, the crowd's usual pair: Overlap's own test on the moved
    // centres, without copying the shapes at every substep.
    const float rr = a.shape.radius + b.shape.radius;
    for (int k = n; k >= first; --k) {
      float back = 1.0f - static_cast<float>(k) / static_cast<float>(n);
      Vec3 d = (a.shape.center + -da * back) - (b.shape.center + -db * back);
      if (glm::dot(d, d) <= rr * rr) return true;
    }
    return false;
  }
  for (int k = n; k >= first; --k) {
    float back = 1.0f - static_cast<float>(k) / static_cast<float>(n);
    if (Overlap(a.shape.Translated(-da * back), b.shape.Translated(-db * back))) return true;
  }
  return false;
}

}  // namespace

void SortFoundPairs(std::vector<FoundPair>& list, std::vector<FoundPair>& scratch) {
  constexpr size_t kRadixFrom = 256;
  if (list.size() < kRadixFrom) {
    std::sort(list.begin(), list.end(),
              [](const FoundPair& x, const FoundPair& y) { return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB; });
    return;
  }
  // Serials are small and close together: most of their bytes are the same in every pair, and
  // a pass over a byte that never differs changes nothing, so only the others are sorted on,
  // keyB's from the lowest, then keyA's (each pass is stable).
  uint64_t diffA = 0, diffB = 0;
  for (const FoundPair& p : list) {
    diffA |= p.keyA ^ list.front().keyA;
    diffB |= p.keyB ^ list.front().keyB;
  }
  // The two buffers trade places: both keep the room of the larger, so neither has to grow
  // again for a list no longer than an earlier one.
  scratch.reserve(list.capacity());
  scratch.resize(list.size());
  std::vector<FoundPair>* from = &list;
  std::vector<FoundPair>* to = &scratch;
  for (int pass = 0; pass < 16; ++pass) {
    const bool onA = pass >= 8;
    const int shift = (pass % 8) * 8;
    if ((((onA ? diffA : diffB) >> shift) & 0xFFu) == 0) continue;
    uint32_t count[256] = {};
    for (const FoundPair& p : *from) ++count[((onA ? p.keyA : p.keyB) >> shift) & 0xFFu];
    uint32_t sum = 0;
    for (uint32_t& c : count) {
      const uint32_t n = c;
      c = sum;
      sum += n;
    }
    for (const FoundPair& p : *from) (*to)[count[((onA ? p.keyA : p.keyB) >> shift) & 0xFFu]++] = p;
    std::swap(from, to);
  }
  if (from != &list) list.swap(*from);
}

void RefreshSweep(ColliderHot& hot, ColliderMotion& m, const Aabb& prevBounds) {
  Vec3 moved = m.shape.center - m.prevCenter;
  const Aabb now = m.shape.Bounds();
  m.bounds = now;
  if (glm::dot(moved, moved) > PhysicsWorld::kTeleportDistance * PhysicsWorld::kTeleportDistance) {
    m.prevCenter = m.shape.center;  // starts afresh where it landed
    hot.swept = now;
    return;
  }
  hot.swept = now.Union(prevBounds);
}

void PhysicsWorld::RecordSpawnPoses() {
  // Colliders that have not had their first step yet remember where they stand now, so
  // their first sweep covers the way from here (a bullet placed, then moved in FixedUpdate).
  for (ColliderEntry* e : d_->fresh) {
    e->spawnPose = WorldPose(e->object->transform());
    e->hasSpawnPose = true;
  }
}

void PhysicsWorld::TriggerPass(std::vector<Delivery>& out) {
  PhysicsDetail& d = *d_;
  auto& live = d.live;
  auto& items = d.broadItems;
  live.clear();
  items.clear();
  d.firstPassLive.clear();
  uint32_t used = 0;
  uint32_t triggerLayers = 0;
  const size_t count = d.hot.size();
  for (size_t k = 0; k < count; ++k) {
    ColliderHot& h = d.hot[k];
    if (!h.live) continue;
    // A body's move was written back after the sync, which left the start in the bounds.
    if (h.body) {
      const Aabb start = h.swept;
      RefreshSweep(h, d.motion[k], start);
    }
    live.push_back(static_cast<uint32_t>(k));
    items.push_back({h.swept, h.layer});
    if (h.firstPass) d.firstPassLive.push_back(static_cast<uint32_t>(k));
    used |= 1u << h.layer;
    if (h.trigger) triggerLayers |= 1u << h.layer;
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

  std::vector<FoundPair>& found = d.found;
  found.clear();
  const size_t candidateCount = candidates.size();
  for (size_t c = 0; c < candidateCount; ++c) {
    // The pairs' records lie anywhere in the dense arrays: ask for those a few pairs ahead.
    if (c + 8 < candidateCount)
      for (int side : {candidates[c + 8].first, candidates[c + 8].second}) {
        const uint32_t k = live[static_cast<size_t>(side)];
        PrefetchRead(&d.hot[k]);
        PrefetchRead(&d.motion[k]);
        PrefetchRead(reinterpret_cast<const char*>(&d.motion[k]) + 64);
      }
    const auto [i, j] = candidates[c];
    uint32_t ka = live[static_cast<size_t>(i)], kb = live[static_cast<size_t>(j)];
    const ColliderHot* ha = &d.hot[ka];
    const ColliderHot* hb = &d.hot[kb];
    if (!ha->trigger && !hb->trigger) continue;
    if (ha->object == hb->object || (ha->body && ha->body == hb->body)) continue;
    if (!SweptOverlap(d.motion[ka], ha->firstPass, d.motion[kb], hb->firstPass)) continue;
    if (ha->serial > hb->serial) {
      std::swap(ha, hb);
      std::swap(ka, kb);
    }
    found.push_back({ha->serial, hb->serial, ka, kb});
  }
  for (uint32_t k : d.firstPassLive) {
    d.hot[k].firstPass = false;
    ColliderEntry& e = *d.entries[k];
    auto& fresh = d.fresh;
    fresh[static_cast<size_t>(e.freshSlot)] = fresh.back();
    fresh[static_cast<size_t>(e.freshSlot)]->freshSlot = e.freshSlot;
    fresh.pop_back();
    e.freshSlot = -1;
  }
  SortFoundPairs(found, d.foundScratch);

  // Compare with the last step: new pairs enter, kept ones stay, missing ones exit.
  // `at` is the receiver's place in the dense arrays when it is known (the pair was found).
  auto deliver = [&](Delivery::Kind kind, const OverlapPair& p, int side, bool entered, const ColliderHot* at = nullptr) {
    Delivery dl;
    if (at) {
      dl.hintCollider = at->collider;
      dl.hintObject = at->object;
    }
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
  auto before = [](const auto& x, const auto& y) { return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB; };
  size_t i = 0, j = 0;
  while (i < old.size() || j < found.size()) {
    if (j >= found.size() || (i < old.size() && before(old[i], found[j]))) {
      deliver(Delivery::Exit, old[i], 0, old[i].enteredA);
      deliver(Delivery::Exit, old[i], 1, old[i].enteredB);
      ++i;
    } else if (i >= old.size() || before(found[j], old[i])) {
      const FoundPair& f = found[j];
      OverlapPair p;
      p.keyA = f.keyA;
      p.keyB = f.keyB;
      p.a = d.links[f.ia].ref;
      p.b = d.links[f.ib].ref;
      p.bodyObjA = d.links[f.ia].bodyObject;
      p.bodyObjB = d.links[f.ib].bodyObject;
      deliver(Delivery::Enter, p, 0, false, &d.hot[f.ia]);
      deliver(Delivery::Enter, p, 1, false, &d.hot[f.ib]);
      next.push_back(std::move(p));
      ++j;
    } else {
      deliver(Delivery::Stay, old[i], 0, old[i].enteredA, &d.hot[found[j].ia]);
      deliver(Delivery::Stay, old[i], 1, old[i].enteredB, &d.hot[found[j].ib]);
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
