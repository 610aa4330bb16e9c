#pragma once
// A soft dark disc on the ground under an object (characters, enemies). The disc sits at
// the ground height below the object: `groundProbe` when the game installs one (a ray cast
// down), otherwise at the object's own height plus `offsetY`.
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class BlobShadow : public ComponentT<BlobShadow> {
 public:
  float radius = 0.6f;
  float offsetY = 0.02f;   // above the ground, so it never fights with the floor
  float opacity = 0.35f;
  float maxHeight = 12.0f; // no shadow when the ground is further below than this

  // Finds the ground below a point: returns false when there is none. Shared by all shadows.
  using GroundProbe = std::function<bool(const Vec3& from, float* groundY)>;
  static void SetGroundProbe(GroundProbe probe);
  static const GroundProbe& groundProbe();

  const char* TypeName() const override { return "BlobShadow"; }
  TrackedType Tracked() const override { return TrackedType::BlobShadow; }
};

}  // namespace engine
