#include "engine/render/draw_batching.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {
// Past this many draws a batch's own bounds stand for its draws: checking each would make
// a crowded frame quadratic.
constexpr int kCheckEach = 64;
}  // namespace

void ScreenRect::Add(const ScreenRect& o) {
  if (o.empty()) return;
  if (empty()) {
    *this = o;
    return;
  }
  x0 = std::min(x0, o.x0), y0 = std::min(y0, o.y0);
  x1 = std::max(x1, o.x1), y1 = std::max(y1, o.y1);
}

ScreenRect ProjectBounds(const Mat4& mvp, const Vec3& lo, const Vec3& hi, int width, int height) {
  Vec4 corner[8];
  float front[8];  // z + w: not negative on the visible side of the near plane
  bool anyFront = false, anyBehind = false;
  for (int c = 0; c < 8; ++c) {
    corner[c] = mvp * Vec4(c & 1 ? hi.x : lo.x, c & 2 ? hi.y : lo.y, c & 4 ? hi.z : lo.z, 1.0f);
    front[c] = corner[c].z + corner[c].w;
    (front[c] >= 0 ? anyFront : anyBehind) = true;
  }
  if (!anyFront) return ScreenRect::Empty();
  constexpr float big = std::numeric_limits<float>::max();
  ScreenRect r{big, big, -big, -big};
  bool unbounded = false;
  auto add = [&](const Vec4& p) {
    if (!(p.w > 1e-6f)) {  // not a perspective from in front: no bound to trust
      unbounded = true;
      return;
    }
    float x = (p.x / p.w * 0.5f + 0.5f) * static_cast<float>(width);
    float y = (p.y / p.w * 0.5f + 0.5f) * static_cast<float>(height);
    r.x0 = std::min(r.x0, x), r.y0 = std::min(r.y0, y);
    r.x1 = std::max(r.x1, x), r.y1 = std::max(r.y1, y);
  };
  // The part in front of the near plane is the hull of the corners there and of the points
  // where the box's edges cross it.
  for (int c = 0; c < 8; ++c) {
    if (front[c] >= 0) add(corner[c]);
    if (!anyBehind) continue;
    for (int bit : {1, 2, 4}) {
      int o = c | bit;
      if (o == c || (front[c] >= 0) == (front[o] >= 0)) continue;
      float t = front[c] / (front[c] - front[o]);
      add(corner[c] + (corner[o] - corner[c]) * t);
    }
  }
  ScreenRect screen{0, 0, static_cast<float>(width), static_cast<float>(height)};
  if (unbounded) return screen;
  r.x0 = std::max(r.x0 - 1, screen.x0), r.y0 = std::max(r.y0 - 1, screen.y0);
  r.x1 = std::min(r.x1 + 1, screen.x1), r.y1 = std::min(r.y1 + 1, screen.y1);
  return r.empty() ? ScreenRect::Empty() : r;
}

bool MayShow(const Mat4& mvp, const Vec3& lo, const Vec3& hi) {
  Vec3 c = (lo + hi) * 0.5f, h = (hi - lo) * 0.5f;
  Vec4 centre = mvp * Vec4(c, 1.0f);
  // The view's sides in clip space are w + x >= 0, w - x >= 0, ... (near: w + z, far: w - z);
  // over the box each of these ranges about its value at the centre by the sum of |axis| * h.
  for (int row = 0; row < 3; ++row)
    for (float sign : {1.0f, -1.0f}) {
      float at = centre.w + sign * centre[row];
      float reach = 0;
      for (int k = 0; k < 3; ++k) reach += std::abs(mvp[k][3] + sign * mvp[k][row]) * h[k];
      if (at + reach < 0) return false;
    }
  return true;
}

bool DrawBatcher::Blocks(const Batch& b, const ScreenRect& r, const std::vector<ScreenRect>& rects) const {
  if (!b.bounds.Overlaps(r)) return false;
  int checked = 0;
  for (int k = b.first; k >= 0; k = next_[static_cast<size_t>(k)]) {
    if (++checked > kCheckEach || rects[static_cast<size_t>(k)].Overlaps(r)) return true;
  }
  return false;
}

int DrawBatcher::Order(const std::vector<int>& kinds, const std::vector<ScreenRect>& rects, std::vector<int>* order) {
  size_t n = kinds.size();
  batches_.clear();
  next_.assign(n, -1);
  for (size_t i = 0; i < n; ++i) {
    const ScreenRect& r = rects[i];
    int joined = -1;
    int stop = std::max(0, static_cast<int>(batches_.size()) - kLookBack);
    for (int j = static_cast<int>(batches_.size()) - 1; j >= stop; --j) {
      const Batch& b = batches_[static_cast<size_t>(j)];
      if (b.kind == kinds[i]) {
        joined = j;
        break;
      }
      // Joining an earlier batch draws this one before everything in between.
      if (Blocks(b, r, rects)) break;
    }
    int self = static_cast<int>(i);
    if (joined < 0) {
      batches_.push_back(Batch{kinds[i], r, self, self});
      continue;
    }
    Batch& b = batches_[static_cast<size_t>(joined)];
    next_[static_cast<size_t>(b.last)] = self;
    b.last = self;
    b.bounds.Add(r);
  }
  order->clear();
  for (const Batch& b : batches_)
    for (int k = b.first; k >= 0; k = next_[static_cast<size_t>(k)]) order->push_back(k);
  return static_cast<int>(batches_.size());
}

}  // namespace engine
