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

void SweepPairs(const std::vector<BroadItem>& items, const uint32_t want[32], CandidatePairs& out, BroadScratch& s) {
  uint32_t used = 0;
  for (const BroadItem& it : items) used |= 1u << it.layer;
  for (int l = 0; l < 32; ++l) s.byLayer[static_cast<size_t>(l)].clear();
  for (size_t i = 0; i < items.size(); ++i)
    s.byLayer[static_cast<size_t>(items[i].layer)].push_back({items[i].box.min.x, static_cast<int>(i)});
  for (int l = 0; l < 32; ++l) {
    if (!((used >> l) & 1u)) continue;
    auto& list = s.byLayer[static_cast<size_t>(l)];
    SortByStart(list, s.sortScratch);
    auto& sorted = s.layerBounds[static_cast<size_t>(l)];
    sorted.clear();
    for (const auto& e : list) sorted.push_back(items[static_cast<size_t>(e.second)].box);
  }
  for (int la = 0; la < 32; ++la) {
    if (!((used >> la) & 1u)) continue;
    const auto& A = s.byLayer[static_cast<size_t>(la)];
    const auto& boxA = s.layerBounds[static_cast<size_t>(la)];
    for (int lb = la; lb < 32; ++lb) {
      if (!((want[la] >> lb) & 1u)) continue;
      const auto& B = s.byLayer[static_cast<size_t>(lb)];
      const auto& boxB = s.layerBounds[static_cast<size_t>(lb)];
      if (la == lb) {
        for (size_t x = 0; x < A.size(); ++x) {
          const Aabb& bx = boxA[x];
          for (size_t y = x + 1; y < A.size() && boxA[y].min.x <= bx.max.x; ++y)
            if (bx.Overlaps(boxA[y])) out.push_back({A[x].second, A[y].second});
        }
        continue;
      }
      // Two sorted lists: whichever interval starts first scans the other list's starts.
      size_t ia = 0, ib = 0;
      while (ia < A.size() && ib < B.size()) {
        if (boxA[ia].min.x <= boxB[ib].min.x) {
          const Aabb& ba = boxA[ia];
          for (size_t k = ib; k < B.size() && boxB[k].min.x <= ba.max.x; ++k)
            if (ba.Overlaps(boxB[k])) out.push_back({A[ia].second, B[k].second});
          ++ia;
        } else {
          const Aabb& bb = boxB[ib];
          for (size_t k = ia; k < A.size() && boxA[k].min.x <= bb.max.x; ++k)
            if (bb.Overlaps(boxA[k])) out.push_back({A[k].second, B[ib].second});
          ++ib;
        }
      }
    }
  }
}

void GridPairs(const std::vector<BroadItem>& items, const uint32_t want[32], CandidatePairs& out, BroadScratch& s) {
  // Only layers with a partner go in; NaN bounds overlap nothing, so they stay out too.
  uint32_t used = 0;
  for (const BroadItem& it : items) used |= 1u << it.layer;
  uint32_t involved = 0;
  for (int l = 0; l < 32; ++l)
    if (((used >> l) & 1u) && (want[l] & used)) involved |= 1u << l;
  int slotOf[32];
  int slots = 0;
  for (int l = 0; l < 32; ++l) slotOf[l] = ((involved >> l) & 1u) ? slots++ : -1;
  if (!slots) return;
  // Far-off coordinates are pulled in: the grid only needs the order of cells, and the pair
  // test below looks at the real bounds.
  static constexpr float kFar = 1e7f;
  auto pull = [](float v) { return std::clamp(v, -kFar, kFar); };
  auto finite = [](const Aabb& b) {
    return !std::isnan(b.min.x) && !std::isnan(b.min.y) && !std::isnan(b.min.z) && !std::isnan(b.max.x) &&
           !std::isnan(b.max.y) && !std::isnan(b.max.z);
  };
  float lox = kFar, loz = kFar, hix = -kFar, hiz = -kFar;
  double extent = 0;
  size_t n = 0;
  for (const BroadItem& it : items) {
    if (!((involved >> it.layer) & 1u) || !finite(it.box)) continue;
    lox = std::min(lox, pull(it.box.min.x));
    loz = std::min(loz, pull(it.box.min.z));
    hix = std::max(hix, pull(it.box.max.x));
    hiz = std::max(hiz, pull(it.box.max.z));
    // A few large floors must not make the cells large for the bullets.
    extent += std::min(16.0f, std::max(pull(it.box.max.x) - pull(it.box.min.x), pull(it.box.max.z) - pull(it.box.min.z)));
    ++n;
  }
  if (!n) return;
  // Cells about one mean collider wide, no more of them than twice the colliders.
  const double spanX = std::max(0.0, static_cast<double>(hix) - lox), spanZ = std::max(0.0, static_cast<double>(hiz) - loz);
  const double maxCells = std::max<double>(1024.0, 2.0 * static_cast<double>(n));
  double cell = std::max(0.25, extent / static_cast<double>(n));
  while ((std::floor(spanX / cell) + 1) * (std::floor(spanZ / cell) + 1) > maxCells) cell *= 1.5;
  const int w = static_cast<int>(std::floor(spanX / cell)) + 1, h = static_cast<int>(std::floor(spanZ / cell)) + 1;
  const size_t cells = static_cast<size_t>(w) * static_cast<size_t>(h);
  const double inv = 1.0 / cell;
  auto cellOf = [&](float v, float lo, int count) {
    const double c = std::floor((static_cast<double>(pull(v)) - lo) * inv);
    return static_cast<int>(std::clamp(c, 0.0, static_cast<double>(count - 1)));
  };
  auto& ranges = s.ranges;
  ranges.assign(items.size(), BroadScratch::Range{});
  auto& start = s.cellStart;
  start.assign(static_cast<size_t>(slots) * cells + 1, 0);
  for (size_t i = 0; i < items.size(); ++i) {
    const BroadItem& it = items[i];
    if (!((involved >> it.layer) & 1u) || !finite(it.box)) continue;
    BroadScratch::Range& r = ranges[i];
    r = {cellOf(it.box.min.x, lox, w), cellOf(it.box.max.x, lox, w), cellOf(it.box.min.z, loz, h), cellOf(it.box.max.z, loz, h)};
    uint32_t* base = start.data() + static_cast<size_t>(slotOf[it.layer]) * cells;
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x) ++base[static_cast<size_t>(z) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  }
  // Starts of the cells, and per slot the cells anything covers, so empty ones cost nothing.
  auto& occupied = s.occupied;
  occupied.resize(static_cast<size_t>(slots));
  for (auto& o : occupied) o.clear();
  uint32_t sum = 0;
  for (size_t k = 0; k + 1 < start.size(); ++k) {
    const uint32_t n = start[k];
    if (n) occupied[k / cells].push_back(static_cast<uint32_t>(k % cells));
    start[k] = sum;
    sum += n;
  }
  start.back() = sum;
  // Filled in item order, so each cell lists its items in increasing index; each entry
  // carries what the pair test reads, so a crowded cell is read in one sweep.
  auto& cellItems = s.cellItems;
  cellItems.resize(sum);
  for (size_t i = 0; i < items.size(); ++i) {
    const BroadScratch::Range& r = ranges[i];
    if (r.x0 < 0) continue;
    uint32_t* base = start.data() + static_cast<size_t>(slotOf[items[i].layer]) * cells;
    const BroadScratch::CellItem entry{items[i].box, static_cast<int>(i), r.x0, r.z0};
    for (int z = r.z0; z <= r.z1; ++z)
      for (int x = r.x0; x <= r.x1; ++x) cellItems[base[static_cast<size_t>(z) * static_cast<size_t>(w) + static_cast<size_t>(x)]++] = entry;
  }
  // The fill moved every start to the next cell's: cell c of a slot now begins at start[c - 1].
  using Item = BroadScratch::CellItem;
  auto list = [&](int slot, size_t c, const Item*& b, const Item*& e) {
    const size_t k = static_cast<size_t>(slot) * cells + c;
    b = cellItems.data() + (k ? start[k - 1] : 0);
    e = cellItems.data() + start[k];
  };
  for (int la = 0; la < 32; ++la) {
    if (!((involved >> la) & 1u)) continue;
    for (int lb = la; lb < 32; ++lb) {
      if (!((involved >> lb) & 1u) || !((want[la] >> lb) & 1u)) continue;
      // Walk the cells of whichever layer covers fewer.
      const auto& walk = occupied[static_cast<size_t>(slotOf[la])].size() <= occupied[static_cast<size_t>(slotOf[lb])].size()
                             ? occupied[static_cast<size_t>(slotOf[la])]
                             : occupied[static_cast<size_t>(slotOf[lb])];
      for (const uint32_t c : walk) {
        const int cx = static_cast<int>(c % static_cast<uint32_t>(w)), cz = static_cast<int>(c / static_cast<uint32_t>(w));
        const Item *ab, *ae, *bb, *be;
        list(slotOf[la], c, ab, ae);
        if (ab == ae) continue;
        list(slotOf[lb], c, bb, be);
        if (bb == be) continue;
        for (const Item* p = ab; p != ae; ++p)
          for (const Item* q = la == lb ? p + 1 : bb; q != be; ++q)
            // A pair shares every cell of the overlap of its ranges; it is reported in the first.
            if (p->box.Overlaps(q->box) && std::max(p->x0, q->x0) == cx && std::max(p->z0, q->z0) == cz)
              out.push_back({p->item, q->item});
      }
    }
  }
}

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
