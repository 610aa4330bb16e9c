#include "game/player/screen_hold.h"

#include <algorithm>

#include "engine/core/screen.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/common/util.h"

namespace game {
namespace {

// How far the bounds, moved by dz, stand out past the screen's sides, in pixels (0 inside).
float Outside(const engine::Camera& cam, const engine::Aabb& b, float dz) {
  const float w = static_cast<float>(engine::Screen::width);
  float lo = w, hi = 0;
  for (int i = 0; i < 8; ++i) {
    const engine::Vec3 corner((i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, ((i & 4) ? b.max.z : b.min.z) + dz);
    const engine::Vec3 s = cam.WorldToScreenPoint(corner);
    if (s.z <= 0) return 0;  // behind the camera: no side to keep (the buff view turns aside)
    lo = std::min(lo, s.x);
    hi = std::max(hi, s.x);
  }
  return std::max(0.0f, -lo) + std::max(0.0f, hi - w);
}

}  // namespace

float ScreenHold::LateralSpeed(engine::GameObject* player, float vz) {
  engine::Camera* cam = engine::Camera::main();
  engine::Collider* body = player ? player->GetComponent<engine::Collider>() : nullptr;
  if (!cam || !body || vz == 0) return vz;
  const engine::Aabb b = body->bounds();
  const float step = PhysicsUtil::GetTranslateValue(vz);
  const float now = Outside(*cam, b, 0);
  if (Outside(*cam, b, step) <= now) return vz;  // inside after the step, or coming back in
  if (now > 0) return 0;
  // The longest part of the step that stays inside.
  float in = 0, out = 1;
  for (int i = 0; i < 12; ++i) {
    const float mid = (in + out) / 2;
    (Outside(*cam, b, step * mid) > 0 ? out : in) = mid;
  }
  return vz * in;
}

}  // namespace game
