#pragma once
// The run's stat record of the player: hit points, the damage of one throw, the attack rest,
// the critical and life-drain rates, and the regeneration tick. Built from the base values,
// the worn equipment, talents, rare talents and the buffs of this run; nothing is saved.
#include <cstdint>

#include "engine/core/object.h"
#include "game/player/buff_config.h"

namespace game {

class PlayerSc;

struct PlayerPropConfig {
  static constexpr int32_t bulletDelta = 20;  // frames between the throws of one attack
  static constexpr int32_t baseHp = 120;
  static constexpr int32_t baseDamage = 20;
  static constexpr int32_t atkNum = 3;      // throws per attack
  static constexpr int32_t coolFrame = 40;  // base attack rest, frames
};

class PlayerData {
 public:
  // `owner` gives the buff levels and shows heal numbers; without one, buffs read 0 and
  // heals show nothing.
  explicit PlayerData(PlayerSc* owner = nullptr);

  int32_t hp = 0;
  int32_t damage = 0;
  int32_t coolFrame = 0;
  float criticalRate = 0;
  float hpDrain = 0;
  bool hasGetRecoverMoonson = false;
  int32_t curFrame = 0;

  // Computed at every read, so a change of talents or equipment shows at once.
  int32_t maxHp() const;
  int32_t baseDmg() const;

  // Recomputes damage, coolFrame, criticalRate and hpDrain from the buffs taken so far.
  void Fresh();
  void Cure();      // heals half the maximum
  void GetHeart();  // heals a fifth of the maximum
  void DrainHp();   // heals hpDrain of the maximum
  void Reborn();    // back to 30 % of the maximum, no cap, no number
  void CombatTalentRecoverHp();  // the talent heal at the start of a combat, no number
  void GetMoonson() { hasGetRecoverMoonson = true; }
  // The regeneration tick, every physics step.
  void MoonsonCure();

 private:
  int32_t BuffLevel(BuffType buffType) const;
  // Adds n, caps at maxHp; shows the gain (possibly 0) when `show` is set.
  void Heal(int32_t n, bool show);

  engine::Ref<PlayerSc> owner_;
};

}  // namespace game
