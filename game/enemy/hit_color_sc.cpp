#include "game/enemy/hit_color_sc.h"

#include "framework/bound_calls.h"

namespace game {

void HitColorSc::BeenHit() {
  engine::MeshRenderer* r = render.Get();
  if (!r) return;
  r->material().SetFloat("_Brightness", 1);
  // Each hit schedules its own reset; a later hit's flash may be cut short by an earlier one.
  pexa::Bind(this).FrameOnce(kFlashFrames, [](HitColorSc& h) {
    if (engine::MeshRenderer* m = h.render.Get()) m->material().SetFloat("_Brightness", 0);
  });
}

}  // namespace game
