#pragma once
// A polyline drawn as a camera-facing ribbon: bolts, lasers and aiming lines. Points are in
// world space, or in the object's frame when `useWorldSpace` is false. Data only.
#include <vector>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

class LineRenderer : public ComponentT<LineRenderer> {
 public:
  LineRenderer();

  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Vec4 startColor{1, 1, 1, 1};
  Vec4 endColor{1, 1, 1, 1};

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void SetPositionCount(int n);                   // new points start at the origin
  void SetPosition(int index, const Vec3& p);     // out of range: ignored
  Vec3 GetPosition(int index) const;              // out of range: the origin
  void SetPositions(const std::vector<Vec3>& points) { positions_ = points; }
  const std::vector<Vec3>& positions() const { return positions_; }
  // Points in world space, whatever `useWorldSpace` says.
  std::vector<Vec3> WorldPositions() const;

  // Tints the line (`_Color`); `_MainTex`'s offset scrolls its stripes along the line.
  Material& material() { return material_; }
  const Material& material() const { return material_; }

  const char* TypeName() const override { return "LineRenderer"; }
  TrackedType Tracked() const override { return TrackedType::LineRenderer; }

 private:
  std::vector<Vec3> positions_;
  Material material_;
};

}  // namespace engine
