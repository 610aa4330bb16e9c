/*
 * Keeps a run moving by having each component end itself: one after a count of physics steps, the
 * other once the runner touches it or reaches its x. Both report to the level manager before
 * destroying their own object.
 */
#include "game/level/stand_ins.h"

#include "engine/physics/collider.h"
#include "framework/bound_calls.h"
#include "framework/object_util.h"
#include "framework/timer.h"
#include "game/level/camera_sc.h"
#include "game/level/level_mgr.h"
#include "game/level/run_player.h"
#include "game/level/global_sc.h"

namespace game {

void StandInEnemySc::FixedUpdate() {
  // The count rises before the test, so with lifeFrames at 40 the 40th step removes the enemy.
  if (++age_ < lifeFrames) return;
  if (LevelMgr* level = globalSc::levelMgr.Get()) level->RemoveEnemy(gameObject());
  pexa::GameObject3D::DestroyObj(gameObject());
}

void StandInBuffCore::FixedUpdate() {
  // The stand-in runner may pass beside the trigger; reaching its x is enough.
  if (!hasGet && RunPlayer::Get() && RunPlayer::Position().x >= transform().position().x) Take();
}

void StandInBuffCore::OnTriggerEnter(engine::Collider* other) {
  if (!hasGet && other && RunPlayer::Is(other->gameObject())) Take();
}

void StandInBuffCore::OnDestroy() { pexa::Timer::ClearByObj(gameObject()); }

void StandInBuffCore::Take() {
  // Set before the 30-frame wait, so neither a later step nor a touch takes it twice.
  hasGet = true;
  if (CameraSc* cam = CameraSc::Ensure()) cam->SwitchCamera(CameraState::buff);
  pexa::Bind(this).FrameOnce(30, [](StandInBuffCore& core) {
    if (LevelMgr* level = globalSc::levelMgr.Get()) level->OnBuffGet();
    pexa::GameObject3D::DestroyObj(core.gameObject());
  });
}

}  // namespace game
