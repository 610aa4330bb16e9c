#include "game/enemy/hit_color_sc.h"

#include "engine/core/game_object.h"
#include "framework/bound_calls.h"

namespace game {

void HitColorSc::Start() { Gather(); }

void HitColorSc::Gather() {
  gathered_ = true;
  renders_.clear();
  if (!gameObject()) return;
  for (engine::MeshRenderer* r : gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
    renders_.emplace_back(r);
  if (engine::MeshRenderer* body = render.Get()) {
    bool listed = false;
    for (auto& r : renders_) listed = listed || r.Get() == body;
    if (!listed) renders_.emplace_back(body);
  }
}

void HitColorSc::BeenHit() {
  if (!gathered_) Gather();  // hit before its first step
  bool any = false;
  for (auto& ref : renders_)
    if (engine::MeshRenderer* r = ref.Get()) {
      r->material().SetFloat(engine::Material::kBrightness, 1);
      any = true;
    }
  if (!any) return;
  // Each hit schedules its own reset; a later hit's flash may be cut short by an earlier one.
  pexa::Bind(this).FrameOnce(kFlashFrames, [](HitColorSc& h) {
    for (auto& ref : h.renders_)
      if (engine::MeshRenderer* m = ref.Get()) m->material().SetFloat(engine::Material::kBrightness, 0);
  });
}

engine::Vec4 HitColorSc::BodyColor() const {
  if (const engine::MeshRenderer* r = render.Get()) return r->material().EffectiveColor();
  return engine::Vec4(1);
}

void HitColorSc::RemapReferences(const engine::CloneMap& map) {
  render = map.Remap(render);
  // A copy gathers its own meshes when it starts.
  renders_.clear();
  gathered_ = false;
}

}  // namespace game
