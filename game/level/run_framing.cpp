/*
 * Sets the camera's vertical lens shift on each physics step, easing towards the run value in the
 * run and drop states and towards 0 otherwise.
 */
#include "game/level/run_framing.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "game/level/camera_sc.h"
#include "game/level/global_sc.h"
#include "game/level/run_player.h"

namespace game {

void RunFraming::Ensure(engine::GameObject* camera) {
  if (camera && !camera->GetComponent<RunFraming>()) camera->AddComponent<RunFraming>();
}

void RunFraming::FixedUpdate() {
  engine::Camera* cam = gameObject()->GetComponent<engine::Camera>();
  if (!cam) return;
  CameraSc* sc = globalSc::cameraSc.Get();
  const bool running = RunPlayer::Get() != nullptr;
  const bool runView = running && sc && (sc->curState == CameraState::run || sc->curState == CameraState::drop);
  const float target = runView ? kRunLensShift : 0.0f;
  float& y = cam->lensShift.y;
  if (!running || !running_) {
    y = target;  // the menu's backdrop, or a run's first step: no easing
  } else {
    // This is 0.25 / 25 = 0.01 per step. The min and max stop exactly at the target, and a change
    // midway eases back from the current value.
    const float step = kRunLensShift / kEaseSteps;
    y = y < target ? std::min(target, y + step) : std::max(target, y - step);
  }
  running_ = running;
}

}  // namespace game
