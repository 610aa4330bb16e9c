#pragma once
// The one directional light: it shines along the object's forward. The ambient term lives
// in RenderSettings (sky.h). Data only.
#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Light : public ComponentT<Light> {
 public:
  Vec4 color{1, 0.97f, 0.92f, 1};
  float intensity = 1.0f;

  // The first active, enabled light of the active scene; null when there is none.
  static Light* main();
  // Unit direction the light travels in, world space.
  Vec3 Direction() const;

  const char* TypeName() const override { return "Light"; }
  TrackedType Tracked() const override { return TrackedType::Light; }
};

}  // namespace engine
