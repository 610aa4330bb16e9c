#pragma once
// The hit flash of an enemy model: its mesh lights up white for 6 frames.
#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class HitColorSc : public engine::ComponentT<HitColorSc> {
 public:
  static constexpr int32_t kFlashFrames = 6;

  engine::Ref<engine::MeshRenderer> render;  // set in the model

  void BeenHit();
  void RemapReferences(const engine::CloneMap& map) override { render = map.Remap(render); }
  const char* TypeName() const override { return "HitColorSc"; }
};

}  // namespace game
