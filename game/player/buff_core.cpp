/*
 * Turns the player's touch on a pickup into a buff choice in two stages. At once the body is made
 * kinematic, put on z 0 and the choice is opened; a frame later the body is released, the camera
 * may turn and the pickup is destroyed. Without a view callback, a delayed fallback takes a card
 * itself. LinkBuffsToRun hands the run the means to add the pickup and to dump buffs and clones.
 */
#include "game/player/buff_core.h"

#include <nlohmann/json.hpp>

#include "game/level/run_context.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/bound_calls.h"
#include "framework/object_util.h"
#include "game/level/camera_sc.h"
#include "game/level/level_mgr.h"
#include "game/level/run_player.h"
#include "game/player/player_sc.h"
#include "game/level/global_sc.h"

namespace game {

namespace {

PlayerSc* LivePlayer() {
  PlayerSc* sc = globalSc::playerSc.Get();
  return sc && !sc->IsDestroyed() ? sc : nullptr;
}

// Without a buff screen: the first card of a mid-run offer, 30 frames later.
void TakeFirstCardLater() {
  PlayerSc* sc = LivePlayer();
  if (!sc) return;
  // Bound to the player and not to the pickup, which destroys itself after one frame, long before
  // these 30 have passed.
  pexa::Bind(sc).FrameOnce(30, [](PlayerSc& p) {
    std::vector<BuffType> offer = p.buffData.GetRndBuff(false);
    if (!offer.empty()) p.buffData.PlayerGetBuff(offer[0]);
    // The level is told even when the offer was empty and no card was taken.
    if (LevelMgr* level = globalSc::levelMgr.Get(); level && !level->IsDestroyed()) level->OnBuffGet();
  });
}

}  // namespace

void BuffCore::OnTriggerEnter(engine::Collider* other) {
  if (!hasGet && other && RunPlayer::Is(other->gameObject())) Take();
}

void BuffCore::OnDestroy() { pexa::Timer::ClearByObj(gameObject()); }

void BuffCore::Take() {
  if (hasGet) return;
  // Set before the view callback runs, so a second touch or call while the pickup still lives does
  // nothing.
  hasGet = true;
  if (engine::GameObject* player = RunPlayer::Get()) {
    if (auto* rig = player->GetComponent<engine::Rigidbody>()) rig->isKinematic = true;
    engine::Vec3 p = player->transform().position();
    player->transform().SetPosition(engine::Vec3(p.x, p.y, 0));
  }
  if (const auto& show = RunContext::Get().showBuffView)
    show();
  else
    TakeFirstCardLater();
  pexa::Bind(this).FrameOnce(1, [](BuffCore& core) {
    if (engine::GameObject* player = RunPlayer::Get())
      if (auto* rig = player->GetComponent<engine::Rigidbody>()) rig->isKinematic = false;
    // A quick tap can take a card before this frame comes: the camera is then already on its
    // way back to the run, and turning it to the buff view would cancel that for good.
    LevelMgr* level = globalSc::levelMgr.Get();
    // With no live level there is nothing to ask, so the choice counts as open and the camera
    // still turns.
    const bool choiceOpen = !level || level->IsDestroyed() || level->AwaitingBuff();
    if (CameraSc* cam = CameraSc::Ensure(); cam && choiceOpen) cam->SwitchCamera(CameraState::buff);
    pexa::GameObject3D::DestroyObj(core.gameObject());
  });
}

void LinkBuffsToRun(RunContext& run) {
  run.links.addBuffCore = [](engine::GameObject* core) {
    if (core) core->AddComponent<BuffCore>();
  };
  // Both dump hooks look the player up on each call and keep no pointer; without a live player
  // they give an empty array and 0.
  run.dump.buffs = [] {
    RunDumpHooks::Json out = RunDumpHooks::Json::array();
    if (PlayerSc* sc = LivePlayer())
      for (BuffType t : sc->buffData.buffGetList)
        out.push_back({{"type", BuffTypeName(t)}, {"level", sc->buffData.GetBuffLevel(t)}});
    return out;
  };
  run.dump.clones = [] {
    PlayerSc* sc = LivePlayer();
    return sc && sc->buffModule ? sc->buffModule->LiveShadowCount() : 0;
  };
}

}  // namespace game
