// The trigger side of the world: every pair of colliders where one is a trigger and the
// layers meet, found by a sweep along x per pair of layers (bullets of one layer never test
// each other), tested along the step's motion so that fast small shapes cannot skip a target.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/physics/physics_internal.h"

namespace engine {
namespace {

constexpr int kMaxSubsteps = 64;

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

// Large lists (a bullet hell's layer) go through a stable radix sort on the float's bits,
// several times faster than a comparison sort at ten thousand entries.
void SortByStart(std::vector<std::pair<float, int>>& list, std::vector<std::pair<float, int>>& scratch) {
  constexpr size_t kRadixFrom = 256;
  if (list.size() < kRadixFrom) {
    std::sort(list.begin(), list.end());
    return;
  }
  // Floats as unsigned keys in the same order; -0 and +0 are one key, as they compare equal.
  auto key = [](float x) {
    uint32_t u;
    const float f = x + 0.0f;
    std::memcpy(&u, &f, sizeof u);
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
  };
  constexpr int kBits = 11, kPasses = 3;
  constexpr uint32_t kBuckets = 1u << kBits;
  scratch.resize(list.size());
  std::vector<std::pair<float, int>>* from = &list;
  std::vector<std::pair<float, int>>* to = &scratch;
  for (int pass = 0; pass < kPasses; ++pass) {
    const int shift = pass * kBits;
    std::array<uint32_t, kBuckets> count{};
    for (const auto& e : *from) ++count[(key(e.first) >> shift) & (kBuckets - 1)];
    uint32_t sum = 0;
    for (uint32_t& c : count) {
      const uint32_t n = c;
      c = sum;
      sum += n;
    }
    for (const auto& e : *from) (*to)[count[(key(e.first) >> shift) & (kBuckets - 1)]++] = e;
    std::swap(from, to);
  }
  if (from != &list) list.swap(*from);  // an odd number of passes ends in the scratch buffer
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
  auto& bounds = d.sweptBounds;
  live.clear();
  bounds.clear();
  uint32_t used = 0;
  uint32_t triggerLayers = 0;
  for (auto& up : d.entries) {
    ColliderEntry& e = *up;
    if (!e.ready || !e.built) continue;
    Vec3 moved = e.shape.center - e.prevShape.center;
    if (glm::dot(moved, moved) > kTeleportDistance * kTeleportDistance) e.prevShape = e.shape;
    live.push_back(&e);
    bounds.push_back(e.shape.Bounds().Union(e.prevShape.Bounds()));
    used |= 1u << e.layer;
    if (e.trigger) triggerLayers |= 1u << e.layer;
  }
  for (int l = 0; l < 32; ++l) d.byLayer[static_cast<size_t>(l)].clear();
  for (size_t i = 0; i < live.size(); ++i)
    d.byLayer[static_cast<size_t>(live[i]->layer)].push_back({bounds[i].min.x, static_cast<int>(i)});
  for (int l = 0; l < 32; ++l) {
    if (!((used >> l) & 1u)) continue;
    auto& list = d.byLayer[static_cast<size_t>(l)];
    SortByStart(list, d.sortScratch);
    auto& sorted = d.layerBounds[static_cast<size_t>(l)];
    sorted.clear();
    for (const auto& e : list) sorted.push_back(bounds[static_cast<size_t>(e.second)]);
  }

  std::vector<OverlapPair>& found = d.found;
  found.clear();
  // Called for pairs whose swept bounds overlap.
  auto test = [&](int i, int j) {
    ColliderEntry* a = live[static_cast<size_t>(i)];
    ColliderEntry* b = live[static_cast<size_t>(j)];
    if (!a->trigger && !b->trigger) return;
    if (a->object == b->object || (a->body && a->body == b->body)) return;
    if (!SweptOverlap(*a, *b)) return;
    if (a->serial > b->serial) std::swap(a, b);
    OverlapPair p;
    p.keyA = a->serial;
    p.keyB = b->serial;
    p.a = a->collider;
    p.b = b->collider;
    p.bodyObjA = a->bodyObject;
    p.bodyObjB = b->bodyObject;
    found.push_back(std::move(p));
  };
  for (int la = 0; la < 32; ++la) {
    if (!((used >> la) & 1u)) continue;
    const auto& A = d.byLayer[static_cast<size_t>(la)];
    const auto& boxA = d.layerBounds[static_cast<size_t>(la)];
    for (int lb = la; lb < 32; ++lb) {
      if (!((used >> lb) & 1u) || !((masks_[la] >> lb) & 1u)) continue;
      // Solid against solid is Bullet's business.
      if (!((triggerLayers >> la) & 1u) && !((triggerLayers >> lb) & 1u)) continue;
      const auto& B = d.byLayer[static_cast<size_t>(lb)];
      const auto& boxB = d.layerBounds[static_cast<size_t>(lb)];
      if (la == lb) {
        for (size_t x = 0; x < A.size(); ++x) {
          const Aabb& bx = boxA[x];
          for (size_t y = x + 1; y < A.size() && boxA[y].min.x <= bx.max.x; ++y)
            if (bx.Overlaps(boxA[y])) test(A[x].second, A[y].second);
        }
        continue;
      }
      // Two sorted lists: whichever interval starts first scans the other list's starts.
      size_t ia = 0, ib = 0;
      while (ia < A.size() && ib < B.size()) {
        if (boxA[ia].min.x <= boxB[ib].min.x) {
          const Aabb& ba = boxA[ia];
          for (size_t k = ib; k < B.size() && boxB[k].min.x <= ba.max.x; ++k)
            if (ba.Overlaps(boxB[k])) test(A[ia].second, B[k].second);
          ++ia;
        } else {
          const Aabb& bb = boxB[ib];
          for (size_t k = ia; k < A.size() && boxA[k].min.x <= bb.max.x; ++k)
            if (bb.Overlaps(boxA[k])) test(A[k].second, B[ib].second);
          ++ib;
        }
      }
    }
  }
  for (ColliderEntry* e : live) e->firstPass = false;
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
