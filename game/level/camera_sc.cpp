/*
 * Keeps the camera at an offset from the player and moves it between views. SwitchCamera starts a
 * tween that changes only curVec and the camera's angles; FixedUpdate turns curVec plus the
 * player's position into the camera's position, by the rule of curState. So the state decides how
 * the camera follows, and the tween's arrival moves it on to the settled state. Ensure finds or
 * adds the component on the main camera, and Awake registers it in globalSc.
 */
#include "game/level/camera_sc.h"

#include "engine/render/camera.h"
#include "framework/bound_calls.h"
#include "framework/timer.h"
#include "game/level/game_config.h"
#include "game/level/run_framing.h"
#include "game/level/run_player.h"
#include "game/level/global_sc.h"

namespace game {

const char* CameraStateName(CameraState state) {
  switch (state) {
    case CameraState::run: return "run";
    case CameraState::enterCombat: return "enterCombat";
    case CameraState::stayCombat: return "stayCombat";
    case CameraState::buff: return "buff";
    case CameraState::drop: return "drop";
  }
  return "run";
}

CameraSc* CameraSc::Ensure() {
  CameraSc* sc = globalSc::cameraSc.Get();
  // A registered camera that has been destroyed counts as none, so a new main camera gets its own
  // component.
  if (!sc || sc->IsDestroyed() || sc->gameObject()->IsDestroyed()) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return nullptr;
    RunFraming::Ensure(cam->gameObject());
    sc = cam->gameObject()->GetComponent<CameraSc>();
    if (!sc) sc = cam->gameObject()->AddComponent<CameraSc>();
  }
  // A run sees with the camera's own field of view, whatever the menu's backdrop left there.
  if (engine::Camera* cam = sc->Cam()) cam->fieldOfView = kFieldOfView;
  return sc;
}

void CameraSc::Awake() {
  globalSc::cameraSc = this;
  // Still in the player's frame; Start replaces it with the world-axis offset.
  curVec = GameConfig::runCameraVec;
}

engine::Vec3 CameraSc::AimOffset(const engine::Vec3& v) { return RunPlayer::Rotation() * v; }

engine::Vec3 CameraSc::AimAngles(const engine::Vec3& e) {
  // The quarter turn about y is applied last, so a pitch such as 15 degrees is kept while the view
  // turns from +z to the run direction +x.
  return engine::ToEuler(engine::Euler(0, 90, 0) * engine::Euler(e));
}

engine::Camera* CameraSc::Cam() const { return gameObject()->GetComponent<engine::Camera>(); }

void CameraSc::SetNear(float nearPlane) {
  if (engine::Camera* cam = Cam()) cam->nearClipPlane = nearPlane;
}

void CameraSc::Start() {
  curVec = AimOffset(GameConfig::runCameraVec);
  transform().SetEulerAngles(AimAngles(GameConfig::runCameraRot));
  SetNear(runNearPlane);
  engine::Vec3 p = RunPlayer::Position();
  transform().SetPosition(engine::Vec3(p.x + curVec.x, p.y + curVec.y, 0));
}

void CameraSc::FixedUpdate() {
  if (!RunPlayer::Get()) return;
  engine::Vec3 target = RunPlayer::Position() + curVec;
  engine::Vec3 pos = transform().position();
  switch (curState) {
    case CameraState::run:
    case CameraState::enterCombat:
      // x closes a fifth of the gap each physics step, so a gap of 10 becomes 8, then 6.4. y
      // follows at once and z stays 0, so the view does not move sideways with the player.
      transform().SetPosition(engine::Vec3(pos.x + (target.x - pos.x) * 0.2f, target.y, 0));
      break;
    case CameraState::stayCombat:
      // Glides at the nominal running speed whatever the player does.
      transform().SetPosition(engine::Vec3(pos.x + RunPlayer::Drift(), target.y, 0));
      break;
    case CameraState::buff:
    case CameraState::drop:
      transform().SetPosition(target);
      break;
  }
}

void CameraSc::OnDestroy() { pexa::Timer::ClearByObj(gameObject()); }

void CameraSc::SwitchCamera(CameraState aimState, std::function<void()> endFun) {
  if (aimState != CameraState::buff && aimState != CameraState::enterCombat) aimState = CameraState::run;
  // Once combat has settled the state is stayCombat, so another enterCombat passes this test and
  // swings again. A run request while already heading to run is dropped together with its endFun.
  if (aimState == curState) return;
  // The camera object outlives runs, so only the change's own timers are bound to it.
  pexa::Timer::ClearByObj(gameObject());
  // Towards combat the near plane is the run's; towards run or buff the begin one. A change
  // towards combat settles in stayCombat, one towards run in run; the buff view stays as it is.
  const bool toBuff = aimState == CameraState::buff, toCombat = aimState == CameraState::enterCombat;
  curState = aimState;
  SetNear(toCombat ? runNearPlane : beginNearPlane);
  engine::Vec3 aimVec = AimOffset(toBuff     ? GameConfig::mainViewCameraVec
                                  : toCombat ? GameConfig::combatCameraVec
                                             : GameConfig::runCameraVec);
  engine::Vec3 aimRot = AimAngles(toBuff     ? GameConfig::mainViewCameraRot
                                  : toCombat ? GameConfig::combatCameraRot
                                             : GameConfig::runCameraRot);
  std::function<void(CameraSc&)> arrive = [endFun, toBuff, toCombat](CameraSc& sc) {
    if (!toBuff) {
      sc.curState = toCombat ? CameraState::stayCombat : CameraState::run;
      // The combat plane waits for arrival: the run offset is only about 21.7 long, so a near
      // plane of 28 at the start of the swing would cut the player out of the picture.
      sc.SetNear(toCombat ? sc.combatNearPlane : sc.runNearPlane);
    }
    if (endFun) endFun();
  };
  easeDic.Clear();
  // Starting from the present values lets a change that interrupts another go on from where the
  // view stands.
  easeDic.Vector3_1 = curVec;
  easeDic.Vector3_2 = transform().eulerAngles();
  easeDic.Add("Vector3_1", aimVec);
  easeDic.Add("Vector3_2", aimRot);
  pexa::Bind(this).Tween(&easeDic, easeDic, kSwitchTime, pexa::EaseFun::linearIn, arrive, [](CameraSc& sc) {
    sc.curVec = sc.easeDic.Vector3_1;
    sc.transform().SetEulerAngles(sc.easeDic.Vector3_2);
  });
}

void CameraSc::DropFreshCamera() {
  if (curState != CameraState::run) return;
  transform().SetPosition(RunPlayer::Position() + curVec);
  curState = CameraState::drop;
}

void CameraSc::DropAtGrid() {
  if (curState == CameraState::drop) curState = CameraState::run;
}

}  // namespace game
