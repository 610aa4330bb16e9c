#pragma once
// The run camera on the main camera's object: follows the player from behind while running,
// swings up to a steep overview for combat, glides forward at the running speed during
// combat, turns to a low side view for the buff choice, and sits on the player after a fall.
#include <cstdint>
#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "framework/tween.h"

namespace engine {
class Camera;
}

namespace game {

enum class CameraState : int32_t { run = 1, enterCombat = 2, stayCombat = 3, buff = 4, drop = 5 };

// "run", "enterCombat", "stayCombat", "buff", "drop".
const char* CameraStateName(CameraState state);

class CameraSc : public engine::ComponentT<CameraSc> {
 public:
  static constexpr int32_t kSwitchTime = 500;  // ms of a view change
  static constexpr float kFieldOfView = 60.0f;  // vertical, degrees: the run's view

  engine::Vec3 curVec{0};       // offset from the player, world axes
  pexa::EaseDic easeDic;        // Vector3_1 the offset, Vector3_2 the Euler angles, with their targets
  float beginNearPlane = 1.0f;  // during changes towards run or buff, and in the buff view
  float runNearPlane = 10.0f;   // running and swinging into combat
  float combatNearPlane = 28.0f;
  CameraState curState = CameraState::run;

  // The run camera of the main camera, added when there is none yet. The run controller and
  // the player both ask for it; the first call adds it. Null without a main camera.
  static CameraSc* Ensure();

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "CameraSc"; }

  // A 500 ms change to the view of aimState (run, enterCombat or buff; others count as run);
  // endFun runs once on arrival. A change to the current state does nothing at all, and a
  // second change abandons the first one's arrival.
  void SwitchCamera(CameraState aimState, std::function<void()> endFun = nullptr);
  // After a respawn: in run, sit on the player at once and follow it exactly.
  void DropFreshCamera();
  // The player landed after a fall: smooth following again.
  void DropAtGrid();

  // World offset of a vector given in the player's own frame.
  static engine::Vec3 AimOffset(const engine::Vec3& v);
  // World Euler angles of angles given relative to the player's facing.
  static engine::Vec3 AimAngles(const engine::Vec3& e);

 private:
  engine::Camera* Cam() const;
  void SetNear(float nearPlane);
};

}  // namespace game
