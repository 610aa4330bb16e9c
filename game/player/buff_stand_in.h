#pragma once
// STAND-IN for the run's buffs until the buff module lands: the buff types, the per-run level
// record and the player's buff module with only what movement, combat and stats read. The buff
// issue replaces this file (the offer, taking a buff, auras, shadows, the follow shadow).
#include <array>
#include <cstdint>
#include <string>

#include "engine/core/game_object.h"

namespace game {

enum class BuffType : int32_t {
  atk = 1,
  atkSpeed,
  criticalRate,
  hpRecovery,
  hpDrain,
  shield,
  recoverMoonson,
  reborn,
  doubleHit,
  secondaryWeaponDamage,
  secondaryWeaponDuration,
  secondayWeaponCoolingReduce,
  secondayWeaponNumAdd,
  shadowReplication,
  dart,
  fireBall,
  lightning,
  laser,
};
constexpr int32_t kBuffTypeCount = 18;

struct BuffConfig {
  static constexpr float atkPer = 0.5f;
  static constexpr float atkSpeedPer = 0.5f;
  static constexpr float criticalRatePer = 0.4f;
  static constexpr float curePer = 0.5f;
  static constexpr float hpDrainPer = 0.03f;
  static constexpr float moonsonCurePer = 0.03f;
  static constexpr float rebornCurePer = 0.3f;
  static constexpr float doubleHitAddDamagePer = 0.001f;
};

// STAND-IN: the level of every buff type in this run; types outside 1..18 read 0.
class BuffData {
 public:
  int32_t GetBuffLevel(BuffType type) const;
  void SetBuffLevel(BuffType type, int32_t level);
  bool IsGetBuff(BuffType type) const { return GetBuffLevel(type) > 0; }

 private:
  std::array<int32_t, kBuffTypeCount> levels_{};
};

// STAND-IN: the player's buff module; effects and shadows arrive with the buff issue.
class PlayerBuffModule {
 public:
  explicit PlayerBuffModule(engine::GameObject* player) : gameObject(player) {}
  // The one-shot regeneration effect.
  void MoonsonRecover() { OneShot("Fx_Recovery"); }
  // Mirrors an animation state on the follow shadow (none yet).
  void PlayShadowAnimation(const std::string& /*state*/) {}
  // The one-shot rebirth effect.
  void PlayReborn() { OneShot("Fx_resurrection"); }
  void CombatAddShadow() {}
  void ParkourRemoveShadow() {}

  engine::Ref<engine::GameObject> gameObject;

 private:
  // A copy of a catalog effect on the player, removed a second later.
  void OneShot(const std::string& key);
};

}  // namespace game
