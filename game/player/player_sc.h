#pragma once
// The player character of a run: the component on the copy of the player model. It owns the
// run's stats and buff levels and the three modules (movement, combat, buffs) and hands them
// the engine's step and contact callbacks.
#include <cstdint>
#include <memory>

#include "engine/core/component.h"
#include "game/player/buff_data.h"
#include "game/player/buff_module.h"
#include "game/player/player_combat_module.h"
#include "game/player/player_control_module.h"
#include "game/player/player_data.h"

namespace game {

class PlayerSc : public engine::Component {
 public:
  PlayerSc();
  ~PlayerSc() override;

  PlayerData playerData;
  BuffData buffData;
  std::unique_ptr<PlayerControlModule> controlModule;
  std::unique_ptr<PlayerCombatModule> combatModule;
  std::unique_ptr<PlayerBuffModule> buffModule;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnDestroy() override;
  const char* TypeName() const override { return "PlayerSc"; }

  // Called after a buff's level was raised.
  void GetBuff(BuffType buffType, int32_t buffLevel);
};

}  // namespace game
