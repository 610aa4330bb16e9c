#pragma once
// The buffs of one run: which types were taken and at what level, the random offer of three
// types, and taking a buff (its level rises and the player applies it). One per run, owned by
// the player; nothing of it is saved.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "game/player/buff_config.h"

namespace game {

class PlayerSc;

class BuffData {
 public:
  // `owner` applies the taken buffs; without one, taking a buff only raises its level.
  explicit BuffData(PlayerSc* owner = nullptr);

  std::vector<BuffType> buffPoolList;    // never taken in this run
  std::vector<BuffType> buffGetList;     // taken at least once, in the order of the first taking
  std::map<BuffType, int32_t> buffLevelDic;  // every type, 1 to 18

  // Three types to offer. With isFreshBuff, a weapon is forced in while one can still rise.
  std::vector<BuffType> GetRndBuff(bool isFreshBuff);
  // Takes a buff: the level rises by 1 and the player applies it.
  void PlayerGetBuff(BuffType type);

  // Types outside 1 to 18 read 0 and cannot be set or taken.
  int32_t GetBuffLevel(BuffType type) const;
  void SetBuffLevel(BuffType type, int32_t level);
  // Taken at least once in this run (stays true after the rebirth was spent).
  bool IsGetBuff(BuffType type) const;
  std::vector<BuffType> allGetBuffList() const;
  int32_t GetAimBuffLevel(BuffType type) const { return GetBuffLevel(type) + 1; }

  static bool IsSecondWeaponBuff(BuffType type);
  static bool IsNoUniqueBuff(BuffType type);
  static bool IsUniqueBuff(BuffType type) { return !IsSecondWeaponBuff(type) && !IsNoUniqueBuff(type); }

  static std::string GetBuffTitle(BuffType type);
  // Weapons: the text of the level taking it would give (isInBuffView), else of the level now.
  std::string GetBuffDetail(BuffType type, bool isInBuffView) const;
  // The icon picture: "1" to "13", "14_1" to "14_5", "15_0"/"15_1" to "18_0"/"18_1".
  std::string GetBuffImgName(BuffType type, bool isInBuffView) const;
  // "golden", "purple" or "normal", and the card's text colour.
  static std::string GetBuffBackName(BuffType type);
  static std::string GetDetailTxtColor(BuffType type);

  // The offer's step 3: weapons by level, highest first, with the tie order of the offer
  // (later entries move forward only past strictly lower levels, pairs compared as listed).
  void SortByLevel(std::vector<BuffType>& weapons) const;

 private:
  // The weapon level a card or icon speaks of, kept within 1 to 5.
  int32_t ShownLevel(BuffType type, bool isInBuffView) const;

  engine::Ref<PlayerSc> owner_;
};

}  // namespace game
