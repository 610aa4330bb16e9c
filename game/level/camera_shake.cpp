/*
 * Kick restarts the clock of the single shake component on the main camera, and Update writes
 * OffsetAt of that clock to drawOffset until the time runs out.
 */
#include "game/level/camera_shake.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace game {

void CameraShake::Kick() {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  CameraShake* s = cam->gameObject()->GetComponent<CameraShake>();
  if (!s) s = cam->gameObject()->AddComponent<CameraShake>();
  s->elapsed = 0;
  cam->drawOffset = OffsetAt(0);
}

engine::Vec3 CameraShake::OffsetAt(float elapsed) {
  if (elapsed >= kDuration || elapsed < 0) return engine::Vec3(0);
  const float fade = 1.0f - elapsed / kDuration;
  // The squared fade dies off quickly: halfway, at 0.125 s, fade is 0.5 and the amplitude 0.35 *
  // 0.25 = 0.0875.
  const float a = kAmplitude * fade * fade;
  // Two unrelated frequencies, so the picture jolts rather than swings.
  return engine::Vec3(a * std::sin(elapsed * 97.0f + 0.6f), a * 0.7f * std::sin(elapsed * 71.0f + 1.9f), 0);
}

void CameraShake::Update() {
  // The step that passes kDuration still writes a zero offset; later frames leave drawOffset
  // alone.
  if (elapsed >= kDuration) return;
  elapsed += engine::Engine::Get().unscaledDeltaTime();
  if (engine::Camera* cam = gameObject()->GetComponent<engine::Camera>()) cam->drawOffset = OffsetAt(elapsed);
}

void CameraShake::OnDestroy() {
  if (engine::Camera* cam = gameObject()->GetComponent<engine::Camera>()) cam->drawOffset = engine::Vec3(0);
}

}  // namespace game
