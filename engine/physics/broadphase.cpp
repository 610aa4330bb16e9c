// The trigger pass's broadphase: the pairs of colliders whose swept bounds overlap, by a sort
// and sweep along x for small scenes and a uniform grid over x and z for crowded ones.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/physics/physics_internal.h"

namespace engine {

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
  const float inv = static_cast<float>(1.0 / cell);
  // Monotonic in v, which is all the pair rule below needs; every v lies at or above lo.
  auto cellOf = [&](float v, float lo, int count) {
    const float c = (pull(v) - lo) * inv;
    return c >= static_cast<float>(count - 1) ? count - 1 : c > 0 ? static_cast<int>(c) : 0;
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

}  // namespace engine
