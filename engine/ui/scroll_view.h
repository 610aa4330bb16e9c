#pragma once
// A vertical scroll view: the content moves inside a viewport whose rectangular mask clips
// it. Dragging moves the content with elastic edges; after release it keeps its speed
// (inertia) and springs back inside the bounds. Runs on unscaled time, so lists scroll
// while the game is paused.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class UiNode;

class UiScrollView : public ComponentT<UiScrollView> {
 public:
  static constexpr float kDragThresholdPx = 10;  // a longer drag cancels the content's clicks
  static constexpr float kWheelStepPx = 120;     // content moved by one wheel notch

  Ref<UiNode> viewport;
  Ref<UiNode> content;
  bool vertical = true;
  bool horizontal = false;  // not supported; kept for the toolkit's interface
  float elasticity = 0.1f;  // seconds to spring back
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept per second
  float velocity = 0;               // pixels per second, y up

  bool dragging() const { return dragging_; }

  // Driven by the UI system with canvas points.
  void BeginDrag(const Vec2& canvasPoint);
  void Drag(const Vec2& canvasPoint);
  void EndDrag();
  // The mouse wheel: moves the content by `pixels` (positive up, the way a drag up moves it)
  // and stops it at the ends, without the elastic overshoot of a drag.
  void ScrollBy(float pixels);

  // Distance the content must move to be back inside the bounds (0 when inside).
  float BoundsOffset() const;
  // Scroll position: 1 at the top, 0 at the bottom.
  float normalizedPosition() const;
  void SetNormalizedPosition(float v);

  void LateUpdate() override;
  const char* TypeName() const override { return "UiScrollView"; }

 private:
  bool ContentSpacePoint(const Vec2& canvasPoint, Vec2* out) const;
  // Viewport and content extents along y in the content's parent space.
  bool Extents(float* viewMin, float* viewMax, float* contentMin, float* contentMax) const;
  bool dragging_ = false;
  Vec2 pointerStart_{0, 0};
  float contentStartY_ = 0;
  float prevY_ = 0;
  float springVelocity_ = 0;
};

}  // namespace engine
