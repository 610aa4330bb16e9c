#pragma once
// What a taken buff does to the player: stat recomputation, healing, the aura and the shield
// (effects attached to the player), regeneration, and the secondary weapons and shadow clones
// it brings. Owned by PlayerSc, one per run.
#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "game/player/buff_config.h"

namespace game {

class PlayerSc;

class PlayerBuffModule {
 public:
  explicit PlayerBuffModule(engine::GameObject* player);
  ~PlayerBuffModule();
  PlayerBuffModule(const PlayerBuffModule&) = delete;
  PlayerBuffModule& operator=(const PlayerBuffModule&) = delete;

  engine::Ref<engine::GameObject> gameObject;
  engine::Ref<engine::GameObject> followShadow;
  std::vector<engine::Ref<engine::GameObject>> shadowList;
  const std::vector<BuffType> baseBuffList{BuffType::atk,
                                           BuffType::atkSpeed,
                                           BuffType::criticalRate,
                                           BuffType::hpRecovery,
                                           BuffType::doubleHit,
                                           BuffType::secondaryWeaponDamage,
                                           BuffType::secondaryWeaponDuration,
                                           BuffType::secondayWeaponCoolingReduce,
                                           BuffType::secondayWeaponNumAdd};
  std::map<std::string, engine::Ref<engine::GameObject>> patchParDic;

  // Applies a taken buff at its new level.
  void PlayerGetBuff(BuffType buffType, int32_t buffLevel);

  // Persistent effects on the player by catalog key ("Fx_buff", "Shield"); a second add is
  // ignored.
  void PlayerAddPatchPar(const std::string& name);
  bool PlayerHasPatchPar(const std::string& name) const;
  void PlayerRemovePatchPar(const std::string& name);
  // A one-shot effect on the player, gone after 2000 ms of game time.
  void PlayerAddOncePar(const std::string& name);
  void MoonsonRecover() { PlayerAddOncePar("Fx_Recovery"); }
  void PlayerRebornAddPar() { PlayerAddOncePar("Fx_resurrection"); }

  // Shadow clones (buff_shadow.cpp): the combat clones when a combat begins, the follow
  // shadow when a parkour phase begins, and the follow shadow copying the player's animations.
  void CombatAddShadow();
  void ParkourRemoveShadow();
  void AddShadow(int32_t buffLevel);
  static void ShadowModifyAlpha(engine::GameObject* shadow, float alpha);
  void PlayShadowAnimation(const std::string& state);
  // Combat clones alive now.
  int32_t LiveShadowCount() const;

 private:
  PlayerSc* owner() const;
  // The weapon buffs: the throwers they attach at level 1 and the changes of later levels.
  void AttachWeapon(BuffType buffType, int32_t buffLevel);
  void DestroyShadows();
};

}  // namespace game
