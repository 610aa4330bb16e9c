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

namespace {

// Far-off coordinates are pulled in: the grid only needs the order of cells, and the pair test
// looks at the real bounds.
constexpr float kFar = 1e7f;
float Pull(float v) { return std::clamp(v, -kFar, kFar); }
bool Finite(const Aabb& b) {
  return !std::isnan(b.min.x) && !std::isnan(b.min.y) && !std::isnan(b.min.z) && !std::isnan(b.max.x) &&
         !std::isnan(b.max.y) && !std::isnan(b.max.z);
}

// Aabb::Overlaps as one expression without branches.
inline bool OverlapsBranchless(const Aabb& a, const Aabb& b) {
  return (a.min.x <= b.max.x) & (a.max.x >= b.min.x) & (a.min.y <= b.max.y) & (a.max.y >= b.min.y) &
         (a.min.z <= b.max.z) & (a.max.z >= b.min.z);
}

// What the grid needs of a layer: the bounds around its items and their mean width.
struct LayerSpan {
  Aabb box{Vec3(kFar), Vec3(-kFar)};
  double extent = 0;
  float widest = 0, deepest = 0;  // the largest extents along x and z
  const std::vector<uint32_t>* list = nullptr;  // its items, in BroadScratch::layerSlots
  size_t Count() const { return list->size(); }
  double MeanExtent() const { return Count() ? extent / static_cast<double>(Count()) : 1.0; }
};

// A uniform grid over x and z holding one layer's items; monotonic in x and z, which is all the
// pair rule needs.
struct Grid {
  float lox = 0, loz = 0, inv = 1;
  int w = 1, h = 1;
  int CellX(float v) const { return Clamp((Pull(v) - lox) * inv, w); }
  int CellZ(float v) const { return Clamp((Pull(v) - loz) * inv, h); }
  static int Clamp(float c, int count) { return c >= static_cast<float>(count - 1) ? count - 1 : c > 0 ? static_cast<int>(c) : 0; }
};

}  // namespace

void GridPairs(const std::vector<BroadItem>& items, const uint32_t want[32], CandidatePairs& out, BroadScratch& s) {
  // One pass over the items: each layer that is tested against some layer gets its items in
  // increasing index, its bounds and widths; NaN bounds overlap nothing, so they stay out.
  LayerSpan span[32];
  uint32_t used = 0;
  for (int l = 0; l < 32; ++l) s.layerSlots[static_cast<size_t>(l)].clear();
  for (size_t i = 0; i < items.size(); ++i) {
    const BroadItem& it = items[i];
    used |= 1u << it.layer;
    if (!want[it.layer] || !Finite(it.box)) continue;
    LayerSpan& sp = span[it.layer];
    sp.box.min = glm::min(sp.box.min, Vec3(Pull(it.box.min.x), Pull(it.box.min.y), Pull(it.box.min.z)));
    sp.box.max = glm::max(sp.box.max, Vec3(Pull(it.box.max.x), Pull(it.box.max.y), Pull(it.box.max.z)));
    // A few large floors must not make the cells large for the bullets.
    const float wx = Pull(it.box.max.x) - Pull(it.box.min.x), wz = Pull(it.box.max.z) - Pull(it.box.min.z);
    sp.extent += std::min(16.0f, std::max(wx, wz));
    sp.widest = std::max(sp.widest, wx);
    sp.deepest = std::max(sp.deepest, wz);
    s.layerSlots[static_cast<size_t>(it.layer)].push_back(static_cast<uint32_t>(i));
  }
  // Only layers with a partner present take part.
  uint32_t involved = 0;
  for (int l = 0; l < 32; ++l) {
    span[l].list = &s.layerSlots[static_cast<size_t>(l)];
    if (((used >> l) & 1u) && (want[l] & used)) involved |= 1u << l;
  }
  if (!involved) return;
  auto& start = s.cellStart;
  auto& cellItems = s.cellItems;
  using Item = BroadScratch::CellItem;
  for (int la = 0; la < 32; ++la) {
    if (!((involved >> la) & 1u)) continue;
    for (int lb = la; lb < 32; ++lb) {
      if (!((involved >> lb) & 1u) || !((want[la] >> lb) & 1u)) continue;
      // The layer with fewer items goes in the grid; the other looks it up.
      const bool aInGrid = span[la].Count() <= span[lb].Count();
      const LayerSpan& in = aInGrid ? span[la] : span[lb];
      const LayerSpan& look = aInGrid ? span[lb] : span[la];
      if (!in.Count() || !look.Count() || !in.box.Overlaps(look.box)) continue;
      const bool self = la == lb;
      // Cells as wide as the geometric mean of both layers' mean widths keep the cells an item
      // looks at times the items in each the least; no more cells than twice the items held.
      const double spanX = std::max(0.0, static_cast<double>(in.box.max.x) - in.box.min.x);
      const double spanZ = std::max(0.0, static_cast<double>(in.box.max.z) - in.box.min.z);
      const double maxCells = 16.0 + 2.0 * static_cast<double>(in.Count());
      double cell = std::max(0.25, std::sqrt(in.MeanExtent() * look.MeanExtent()));
      while ((std::floor(spanX / cell) + 1) * (std::floor(spanZ / cell) + 1) > maxCells) cell *= 1.5;
      Grid g;
      g.lox = in.box.min.x;
      g.loz = in.box.min.z;
      g.inv = static_cast<float>(1.0 / cell);
      g.w = static_cast<int>(std::floor(spanX / cell)) + 1;
      g.h = static_cast<int>(std::floor(spanZ / cell)) + 1;
      // When no item looking up is wider than two cells, the grid's items also fill the cells
      // that far below them: an item looking up then overlaps only what the cell of its lower
      // corner holds, so it reads that one cell, and each pair is met once. The margin covers
      // the rounding of the subtraction.
      const bool corner = look.widest <= 2 * cell && look.deepest <= 2 * cell;
      const float reachX = corner ? look.widest * (1 + 1e-5f) + 1e-5f : 0;
      const float reachZ = corner ? look.deepest * (1 + 1e-5f) + 1e-5f : 0;
      auto lower = [&](const Aabb& b, int& x0, int& z0) {
        if (!corner) {
          x0 = g.CellX(b.min.x);
          z0 = g.CellZ(b.min.z);
          return;
        }
        const float ux = Pull(b.min.x), uz = Pull(b.min.z);
        x0 = g.CellX(ux - reachX - std::fabs(ux) * 1e-6f);
        z0 = g.CellZ(uz - reachZ - std::fabs(uz) * 1e-6f);
      };
      const size_t w = static_cast<size_t>(g.w), cells = w * static_cast<size_t>(g.h);
      start.assign(cells + 1, 0);
      for (const uint32_t i : *in.list) {
        const Aabb& b = items[i].box;
        int x0, z0;
        lower(b, x0, z0);
        const int x1 = g.CellX(b.max.x), z1 = g.CellZ(b.max.z);
        for (int z = z0; z <= z1; ++z)
          for (int x = x0; x <= x1; ++x) ++start[static_cast<size_t>(z) * w + static_cast<size_t>(x)];
      }
      uint32_t sum = 0;
      for (size_t c = 0; c < cells; ++c) {
        const uint32_t n = start[c];
        start[c] = sum;
        sum += n;
      }
      start[cells] = sum;
      // Filled in item order, so each cell lists its items in increasing index.
      cellItems.resize(sum);
      for (const uint32_t i : *in.list) {
        const Aabb& b = items[i].box;
        int x0, z0;
        lower(b, x0, z0);
        const int x1 = g.CellX(b.max.x), z1 = g.CellZ(b.max.z);
        const Item entry{b, static_cast<int>(i), g.CellX(b.min.x), g.CellZ(b.min.z)};
        for (int z = z0; z <= z1; ++z)
          for (int x = x0; x <= x1; ++x) cellItems[start[static_cast<size_t>(z) * w + static_cast<size_t>(x)]++] = entry;
      }
      // The fill moved every start to the next cell's: cell c now begins at start[c - 1].
      const Aabb& around = in.box;
      // Pairs go to out[found...]: out may hold room past them while the single-cell look-ups
      // write ahead, and is cut back to them at the end.
      size_t found = out.size();
      // Room for n more pairs, within what out already holds while it is enough, so that a
      // step finding no more pairs than an earlier one allocates nothing.
      auto room = [&](size_t n) {
        if (found + n <= out.size()) return;
        out.resize(std::max(found + n, std::min(out.capacity(), 2 * out.size() + 16)));
      };
      for (const uint32_t qi : *look.list) {
        const Aabb& b = items[qi].box;
        // Clear of everything in the grid (the layer's bounds are of pulled values, as are these).
        if (Pull(b.max.x) < around.min.x || Pull(b.min.x) > around.max.x || Pull(b.max.z) < around.min.z ||
            Pull(b.min.z) > around.max.z || Pull(b.max.y) < around.min.y || Pull(b.min.y) > around.max.y)
          continue;
        const int x0 = g.CellX(b.min.x), z0 = g.CellZ(b.min.z);
        if (corner) {
          const size_t c = static_cast<size_t>(z0) * w + static_cast<size_t>(x0);
          const Item* p = cellItems.data() + (c ? start[c - 1] : 0);
          const Item* e = cellItems.data() + start[c];
          if (self)
            while (p != e && p->item <= static_cast<int>(qi)) ++p;
          // Every item of the cell is written and only the overlapping ones are kept: whether a
          // bullet meets a target cannot be guessed, so a branch on it is mispredicted often.
          room(static_cast<size_t>(e - p));
          std::pair<int, int>* o = out.data() + found;
          for (; p != e; ++p) {
            *o = {p->item, static_cast<int>(qi)};
            o += OverlapsBranchless(p->box, b);
          }
          found = static_cast<size_t>(o - out.data());
          continue;
        }
        const int x1 = g.CellX(b.max.x), z1 = g.CellZ(b.max.z);
        for (int z = z0; z <= z1; ++z)
          for (int x = x0; x <= x1; ++x) {
            const size_t c = static_cast<size_t>(z) * w + static_cast<size_t>(x);
            const Item* p = cellItems.data() + (c ? start[c - 1] : 0);
            const Item* e = cellItems.data() + start[c];
            // Within one layer each pair is found from its lower index: the cell lists ascend.
            if (self)
              while (p != e && p->item <= static_cast<int>(qi)) ++p;
            for (; p != e; ++p)
              // A pair shares every cell of the overlap of its ranges; it is reported in the first.
              if (p->box.Overlaps(b) && std::max(p->x0, x0) == x && std::max(p->z0, z0) == z) {
                room(1);
                out[found++] = {p->item, static_cast<int>(qi)};
              }
          }
      }
      out.resize(found);
    }
  }
}

}  // namespace engine
