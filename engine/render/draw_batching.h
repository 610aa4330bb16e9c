#pragma once
// Blended draws go back to front, and in a fight neighbours in that order rarely share a mesh
// (a bullet's core sphere, then the boxes of the next one's trail), so drawing them in that
// order costs a call per change of mesh. Two blended draws that cover no common pixel can swap
// places without changing a pixel, so a draw may move back to join an earlier one of its kind
// when nothing drawn in between overlaps it on screen. Pure maths: no GL here.
#include <vector>

#include "engine/core/math.h"

namespace engine {

// A closed rectangle in screen pixels; touching counts as overlapping. An empty one (what
// lies off screen or behind the eye) overlaps nothing.
struct ScreenRect {
  float x0 = 0, y0 = 0, x1 = -1, y1 = -1;

  static ScreenRect Empty() { return ScreenRect{}; }
  bool empty() const { return x0 > x1 || y0 > y1; }
  bool Overlaps(const ScreenRect& o) const {
    return !empty() && !o.empty() && x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
  }
  void Add(const ScreenRect& o);
};

// The pixels of a width x height screen that a box (lo..hi in model space) may cover once
// drawn with `mvp` (GL clip space), with a pixel of margin: the box is cut at the near plane
// first, so a model reaching behind the eye still gets a bound. Empty when nothing of it can
// show, so it need not be drawn at all.
ScreenRect ProjectBounds(const Mat4& mvp, const Vec3& lo, const Vec3& hi, int width, int height);
// False only when no part of the box can show: wholly beyond one side of the view (a cheaper
// test than ProjectBounds, for models that need no rectangle).
bool MayShow(const Mat4& mvp, const Vec3& lo, const Vec3& hi);

class DrawBatcher {
 public:
  // How far back a draw looks for its kind: keeps the cost linear in a crowded frame.
  static constexpr int kLookBack = 48;

  // `kinds[i]` says which draws can share a call (same mesh and state); `rects[i]` what draw i
  // covers. The draws are in the order they must appear to be drawn in. Fills `order` with the
  // draws regrouped (each batch's draws in their first order, batches one after another) and
  // returns the number of batches. Only draws whose rectangles are apart change their order.
  int Order(const std::vector<int>& kinds, const std::vector<ScreenRect>& rects, std::vector<int>* order);

 private:
  struct Batch {
    int kind;
    ScreenRect bounds;
    int first, last;  // draws of the batch, linked through next_
  };
  bool Blocks(const Batch& b, const ScreenRect& r, const std::vector<ScreenRect>& rects) const;

  std::vector<Batch> batches_;  // kept to reuse their memory
  std::vector<int> next_;
};

}  // namespace engine
