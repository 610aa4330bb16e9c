#pragma once
// The hit flash of an enemy model: every mesh of the model lights up white for 6 frames.
// `render` names the body (the model's main colour); the flash reaches all the parts, so
// heads, wings and crowns flash with the body.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class HitColorSc : public engine::ComponentT<HitColorSc> {
 public:
  static constexpr int32_t kFlashFrames = 6;

  engine::Ref<engine::MeshRenderer> render;  // set in the model

  void Start() override;
  void BeenHit();
  // The body's colour: what the death burst is tinted with. White without a body.
  engine::Vec4 BodyColor() const;
  void RemapReferences(const engine::CloneMap& map) override;
  const char* TypeName() const override { return "HitColorSc"; }

 private:
  // The model's own meshes, gathered when it starts: effects parented to the enemy later
  // (strike sparks) are not part of the flash.
  void Gather();
  std::vector<engine::Ref<engine::MeshRenderer>> renders_;
  bool gathered_ = false;
};

}  // namespace game
