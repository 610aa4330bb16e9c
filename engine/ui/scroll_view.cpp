/*
 * Moves the content node along y by writing its localPosition, with all measurements taken in the
 * space of the content's parent. A drag sets the position from where it began and softens any
 * overshoot, while LateUpdate estimates the speed from the movement between frames. Once released,
 * LateUpdate either springs the content back to its bounds or lets it coast to a stop. Code that
 * jumps the content also resets prevY_, so that the jump is not read as speed.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/ui/ui_node.h"

namespace engine {
namespace {

// How far a drag beyond the edge moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  float sign = overStretching < 0 ? -1.0f : 1.0f;
  // The result approaches viewSize but never passes it: 100 pixels over in a 550 pixel view gives
  // (1 - 1 / 1.1) * 550 = 50.
  return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize * sign;
}

// One step of a critically damped spring. The polynomial stands in for exp(x), and velocity
// carries the motion from one call to the next.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float out = target + (change + temp) * e;
  // A step that reaches or crosses the target lands on it and stops, so the spring does not
  // oscillate.
  if ((target - current > 0) == (out > target)) {
    out = target;
    velocity = 0;
  }
  return out;
}

}  // namespace

// Uses the parent's space because localPosition is measured there and the mapping does not shift
// as the content itself moves.
bool UiScrollView::ContentSpacePoint(const Vec2& canvasPoint, Vec2* out) const {
  UiNode* c = content.Get();
  if (!c) return false;
  if (UiNode* parent = c->parentNode()) return parent->CanvasToLocal(canvasPoint, out);
  *out = canvasPoint;
  return true;
}

bool UiScrollView::Extents(float* viewMin, float* viewMax, float* contentMin, float* contentMax) const {
  UiNode* c = content.Get();
  UiNode* v = viewport.Get();
  if (!c || !v) return false;
  UiRect r = c->localRect();
  float y0 = c->localPosition.y + r.min.y * c->scale.y;
  float y1 = c->localPosition.y + r.max.y * c->scale.y;
  *contentMin = std::min(y0, y1);
  *contentMax = std::max(y0, y1);
  UiNode* parent = c->parentNode();
  bool first = true;
  // The viewport may sit elsewhere in the tree, so its corners go through canvas space into the
  // content's parent space.
  for (const Vec2& corner : v->CanvasCorners()) {
    Vec2 p = corner;
    if (parent && !parent->CanvasToLocal(corner, &p)) return false;
    if (first || p.y < *viewMin) *viewMin = p.y;
    if (first || p.y > *viewMax) *viewMax = p.y;
    first = false;
  }
  return true;
}

float UiScrollView::BoundsOffset() const {
  float vMin = 0, vMax = 0, cMin = 0, cMax = 0;
  if (!vertical || !Extents(&vMin, &vMax, &cMin, &cMax)) return 0;
  // A list shorter than its viewport stays at the top.
  if (cMax - cMin <= vMax - vMin) return vMax - cMax;
  // With the viewport at 0..100 and the content at -150..50, the top edge is 50 too low and the
  // result is +50.
  if (cMax < vMax) return vMax - cMax;
  if (cMin > vMin) return vMin - cMin;
  return 0;
}

float UiScrollView::normalizedPosition() const {
  float vMin = 0, vMax = 0, cMin = 0, cMax = 0;
  if (!Extents(&vMin, &vMax, &cMin, &cMax)) return 1;
  float range = (cMax - cMin) - (vMax - vMin);
  if (range <= 0) return 1;
  // With the viewport at 0..100 and the content at -100..200, the range is 200 and 100 is hidden
  // above, giving 0.5.
  return 1 - (cMax - vMax) / range;
}

void UiScrollView::SetNormalizedPosition(float v) {
  float vMin = 0, vMax = 0, cMin = 0, cMax = 0;
  UiNode* c = content.Get();
  if (!c || !Extents(&vMin, &vMax, &cMin, &cMax)) return;
  float range = std::max(0.0f, (cMax - cMin) - (vMax - vMin));
  // At 1 the top edges meet; at 0 the content top lies a full range higher, so the bottom edges
  // meet.
  float target = vMax + (1 - std::clamp(v, 0.0f, 1.0f)) * range;
  c->localPosition.y += target - cMax;
  velocity = 0;
  prevY_ = c->localPosition.y;
}

void UiScrollView::BeginDrag(const Vec2& canvasPoint) {
  UiNode* c = content.Get();
  if (!c || !vertical || !ContentSpacePoint(canvasPoint, &pointerStart_)) return;
  dragging_ = true;
  velocity = 0;
  contentStartY_ = c->localPosition.y;
  prevY_ = contentStartY_;
}

void UiScrollView::Drag(const Vec2& canvasPoint) {
  UiNode* c = content.Get();
  Vec2 local;
  if (!dragging_ || !c || !ContentSpacePoint(canvasPoint, &local)) return;
  // Starting from the drag's origin each time keeps the previous call's softening from
  // accumulating.
  c->localPosition.y = contentStartY_ + (local.y - pointerStart_.y);
  float offset = BoundsOffset();
  if (offset != 0) {
    float vMin = 0, vMax = 0, cMin = 0, cMax = 0;
    Extents(&vMin, &vMax, &cMin, &cMax);
    // The offset alone would put the content on the edge; taking the softened distance back off
    // leaves part of the overshoot visible.
    c->localPosition.y += offset - RubberDelta(offset, vMax - vMin);
  }
}

void UiScrollView::EndDrag() { dragging_ = false; }

void UiScrollView::ScrollBy(float pixels) {
  UiNode* c = content.Get();
  // A wheel step during a drag would be overwritten by the next Drag, which works from
  // contentStartY_.
  if (!c || !vertical || dragging_) return;
  c->localPosition.y += pixels;
  // Clamp inside the bounds: a wheel has no release to spring back from.
  c->localPosition.y += BoundsOffset();
  velocity = 0;
  springVelocity_ = 0;
  prevY_ = c->localPosition.y;
}

void UiScrollView::LateUpdate() {
  UiNode* c = content.Get();
  Engine* e = Engine::TryGet();
  if (!c || !e || !vertical) return;
  float dt = e->unscaledDeltaTime();
  if (dt <= 0) return;
  float& y = c->localPosition.y;
  if (dragging_) {
    // Blends towards the latest speed to even out jitter: a 0.02 s frame closes a fifth of the
    // gap, and frames of 0.1 s or more take the new speed whole.
    if (inertia) velocity += ((y - prevY_) / dt - velocity) * std::min(1.0f, dt * 10);
  } else {
    float offset = BoundsOffset();
    if (std::fabs(offset) > 0.01f) {
      y = SmoothDamp(y, y + offset, velocity, elasticity, dt);
    } else if (offset != 0) {
      // The last hundredth of a pixel is closed at once, so that the spring ends exactly on the
      // bound.
      y += offset;
      velocity = 0;
    } else if (inertia && velocity != 0) {
      // Raising the rate to dt makes the decay independent of frame rate: after one second in
      // total, 0.135 of the speed is left.
      velocity *= std::pow(decelerationRate, dt);
      if (std::fabs(velocity) < 1) velocity = 0;
      y += velocity * dt;
    } else {
      velocity = 0;
    }
  }
  prevY_ = y;
}

}  // namespace engine
