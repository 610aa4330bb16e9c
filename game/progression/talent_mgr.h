#pragma once
// Talents: a normal track of 150 steps bought with coins, each adding to one of eight
// properties, and 19 rare talents bought with diamonds, each switching on one rule. Progress is
// the two counters of the save record.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace game {

// Property keys; each text equals its own field name.
struct talentType {
  static constexpr const char* atk = "atk";
  static constexpr const char* atkSpeed = "atkSpeed";
  static constexpr const char* damageSub = "damageSub";
  static constexpr const char* elementDamage = "elementDamage";
  static constexpr const char* hpRecover = "hpRecover";
  static constexpr const char* maxHp = "maxHp";
  static constexpr const char* secondSpeed = "secondSpeed";
  static constexpr const char* shadowSpeed = "shadowSpeed";
};

enum class RareTalentType : int32_t {
  tenTimesDamage = 0,
  addCombos,
  onceTimeNoDie,
  resetSkill,
  hpAdd,
  atkAdd,
  dodgeAdd,
  criticalAdd,
  phyHpAdd,
  parkourDamageAdd,
  lowHpAtkSpeedAdd,
  parkourOnceNoDamage,
  hangupCoinAdd,
  lowPerkillEnemy,
  nextDamageDecrease,
  obsCrashNoDie,
  noDropDamage,
  killLowerHpEnemy,
  addEquipmentProp,
};

struct TalentInfo {
  std::string desc;
  std::string valueStr;
  std::string title;
};

struct TalentRow {
  int32_t needLevel = 0;
  int32_t needCoin = 0;
  std::string type;
};

struct RareTalentRow {
  int32_t needLevel = 0;
  int32_t needDiamond = 0;
  std::string desc;
  std::string name;
};

enum class TalentBuyResult {
  bought,
  needCoin,     // the screen opens CoinGetView
  needDiamond,  // the screen opens DiamondGetView
  levelTooLow,  // the screen says the level is too low
  allBought,
};

class TalentMgr {
 public:
  static constexpr int kNormalCount = 150;
  static constexpr int kRareCount = 19;

  static const std::array<TalentRow, kNormalCount>& talentList();
  static const std::array<RareTalentRow, kRareCount>& rareTalentList();
  static const std::map<std::string, float>& talentValueDic();
  static const std::map<std::string, TalentInfo>& infoDic();

  // Summed values of the bought normal steps; always holds all eight keys.
  static std::map<std::string, float> GetTalentProperty();
  // One entry of GetTalentProperty (0 when no row has that type), without building the map:
  // hit points and damage read it every step.
  static float GetTalentValue(std::string_view type);
  static bool IsGetRareTalent(RareTalentType talent);

  // The next step of a track: nullptr when the track is bought out.
  static const TalentRow* NextNormalRow();
  static const RareTalentRow* NextRareRow();
  static bool CanBuyNormal();
  static bool CanBuyRare();
  static bool HasSomethingToBuy();

  // Buy the next step; on success the record is saved.
  static TalentBuyResult BuyNormal();
  static TalentBuyResult BuyRare();
};

}  // namespace game
