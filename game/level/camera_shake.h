#pragma once
// A short shake of the picture when the player is hurt. It moves only what is drawn (the main
// camera's drawOffset): the camera's transform, which the follow and the steering rays read,
// stays where the run camera puts it. Runs on unscaled time, so it settles even when a hit
// stops the game (the fail screen).
#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game {

class CameraShake : public engine::ComponentT<CameraShake> {
 public:
  static constexpr float kDuration = 0.25f;   // seconds
  static constexpr float kAmplitude = 0.35f;  // world units at the start, fading to 0

  // Starts (or restarts) a shake of the main camera's picture; nothing without a camera.
  static void Kick();

  // The offset `elapsed` seconds into a shake: a fading wobble, the same every time (the
  // shake draws no random numbers, so runs stay the same).
  static engine::Vec3 OffsetAt(float elapsed);

  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "CameraShake"; }

  float elapsed = kDuration;  // seconds into the current shake; kDuration when still
};

}  // namespace game
