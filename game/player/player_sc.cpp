/*
 * Ties the player to the engine's callbacks. Awake publishes the component before it links the
 * run, and Start builds the three modules and sets off the normal attack. Each physics step runs
 * movement first, then the cure, then the camera follow and the hit-point display. Contacts go to
 * the control module.
 */
#include "game/player/player_sc.h"

#include "game/level/camera_sc.h"
#include "game/player/player_links.h"
#include "game/level/global_sc.h"

namespace game {

PlayerSc::PlayerSc() : playerData(this), buffData(this) {}

PlayerSc::~PlayerSc() = default;

void PlayerSc::Awake() {
  globalSc::playerSc = this;
  LinkPlayerToRun();
}

void PlayerSc::Start() {
  controlModule = std::make_unique<PlayerControlModule>(gameObject());
  combatModule = std::make_unique<PlayerCombatModule>(gameObject());
  buffModule = std::make_unique<PlayerBuffModule>(gameObject());
  combatModule->PlayerNormalAtk();
  CameraSc::Ensure();
}

void PlayerSc::FixedUpdate() {
  // The modules exist only between Start and OnDestroy, so each callback checks its pointer and
  // does nothing outside that span.
  if (controlModule) controlModule->Step();
  playerData.MoonsonCure();
  if (combatModule) {
    combatModule->FollowCameraView();
    combatModule->FreshHpShow();
  }
}

void PlayerSc::OnTriggerEnter(engine::Collider* other) {
  if (controlModule) controlModule->OnTrigger(other);
}

void PlayerSc::OnCollisionEnter(const engine::Collision& collision) {
  if (controlModule) controlModule->OnCollision(collision);
}

void PlayerSc::OnDestroy() {
  // The life bar lives on the HUD; it goes with the player.
  combatModule.reset();
  controlModule.reset();
  buffModule.reset();
}

void PlayerSc::GetBuff(BuffType buffType, int32_t buffLevel) {
  if (buffModule) buffModule->PlayerGetBuff(buffType, buffLevel);
}

}  // namespace game
