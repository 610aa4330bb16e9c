#include "game/enemy/hit_color_sc.h"

#include "framework/timer.h"

namespace game {

void HitColorSc::BeenHit() {
  engine::MeshRenderer* r = render.Get();
  if (!r) return;
  r->material().SetFloat("_Brightness", 1);
  // Each hit schedules its own reset; a later hit's flash may be cut short by an earlier one.
  engine::Ref<engine::MeshRenderer> mesh = render;
  pexa::Timer::FrameOnce(kFlashFrames, gameObject(), [mesh](const pexa::TimerData&) {
    if (engine::MeshRenderer* m = mesh.Get()) m->material().SetFloat("_Brightness", 0);
  });
}

}  // namespace game
