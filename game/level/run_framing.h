#pragma once
// The lens of the run camera: while running, the image is shifted down so that the character
// stands low on the screen and the track ahead fills it, instead of a band of track already
// passed. Combat and the buff view keep a centred lens (the combat band is measured on it).
// The shift eases in and out with the camera's 500 ms view changes.
#include "engine/core/component.h"

namespace game {

class RunFraming : public engine::ComponentT<RunFraming> {
 public:
  // Halves of the screen's height the run view is shifted by (engine::Camera::lensShift.y).
  static constexpr float kRunLensShift = 0.25f;
  static constexpr int kEaseSteps = 25;  // the camera's 500 ms view change in physics steps

  // Adds it next to the run camera when missing.
  static void Ensure(engine::GameObject* camera);

  void FixedUpdate() override;
  const char* TypeName() const override { return "RunFraming"; }

 private:
  bool running_ = false;  // a run's player was there at the previous step
};

}  // namespace game
