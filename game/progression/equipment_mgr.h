#pragma once
// The equipment model: item ids, the player's items in the save record, costs, refunds, grants
// and the upgrade, resolve, compose and wear rules that the equipment screens carry out.
//
// An owned item is "q-t-v-n" (quality, slot type, variant, serial); its kind key is "q-t-v".
// Ids come from the save file, so every lookup tolerates ids that name no kind or slot.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "game/progression/equipment_config.h"
#include "game/progression/equipment_types.h"

namespace game {

struct EquipmentIdParts {
  int32_t q = 0;
  int32_t t = 0;
  int32_t v = 0;
  int32_t n = 0;  // 0 for a kind key
};

// HP and attack added by the worn items.
struct EquipmentPropAdd {
  int32_t hp = 0;
  int32_t atk = 0;
  bool operator==(const EquipmentPropAdd&) const = default;
};

// The text ids of the tips the equipment screens show.
struct EquipmentTips {
  static constexpr const char* upgradeNoMaterial = "tip.upgrade.nomaterial";
  static constexpr const char* upgradeMax = "tip.upgrade.max";
  static constexpr const char* composeNoMaterial = "tip.compose.nomaterial";
  static constexpr const char* composeMax = "tip.compose.max";
};

// What a rule did: ok, or the text id of the tip to show (empty when there is nothing to tell the player).
struct EquipmentRuleResult {
  bool ok = false;
  std::string tip;
  std::string newId;           // compose: the new item
  int32_t refundScrollNum = 0;  // resolve and compose
  int32_t refundCoinNum = 0;
};

// An owned item with its level, as the lists of unworn items show it.
struct OwnedItem {
  std::string id;
  int32_t level = 1;
  EquipmentIdParts parts;
};

class EquipmentMgr {
 public:
  static const std::array<std::string, kEquipmentTypeCount>& equipmentNameArr();
  // The Chinese slot and quality names the analytics reports use (never shown).
  static const std::array<std::string, kEquipmentTypeCount>& equipmentChNameArr();
  static const std::array<std::string, kEquipmentQualityCount>& equipmentQualityArr();
  static const std::array<std::string, kEquipmentQualityCount>& equipmentChQualityArr();

  // Splits on "-" into decimal numbers; needs at least q, t and v. False for anything else.
  static bool ParseId(const std::string& equipmentStr, EquipmentIdParts* out);

  // Reading an id. Kind lookups give nullptr (and one log line) for a kind not in the table;
  // type and quality texts are empty, GetEquipmentTypeId is -1 for an id naming no slot.
  static const EquipmentCfgRow* GetEquipmentCfgData(const std::string& equipmentStr);
  static bool HasEquipment(const std::string& equipStr);
  static int32_t GetEquipmentTypeId(const std::string& equipmentStr);
  static std::string GetEquipmentQua(const std::string& equipmentStr);
  static std::string GetEquipmentChQua(const std::string& equipmentStr);
  static std::string GetEquipmentType(const std::string& equipmentStr);
  static std::string GetEquipmentChType(const std::string& equipmentStr);
  // The names the screens show, in the current language: a slot by number ("" for none), an
  // item's quality ("" for an id naming none).
  static std::string SlotName(int32_t slot);
  static std::string QualityName(const std::string& equipmentStr);
  static std::string GetEquipmentIcon(const std::string& equipmentStr);     // q-t-v
  static std::string GetEquipmentQuaIcon(const std::string& equipmentStr);  // q-t

  // Owned items.
  static bool IsOwned(const std::string& equipmentStr);
  static int32_t GetEquipmentLevel(const std::string& equipmentStr);
  static void AddEquipmentStorage(const std::string& equipmentStr);
  static void RemoveEquipmentStorage(const std::string& equipmentStr);
  static void EqupmentAddLevel(const std::string& equipmentStr);
  static bool IsPlayerEquip(const std::string& equipmentStr);
  static std::vector<std::string> GetAllUnEquipment();
  // The same list with each item's level (GetEquipmentLevel), read in one pass over the record:
  // the screens show every item of it, and a search of the record per item does not scale.
  static std::vector<OwnedItem> GetAllUnEquipmentItems();
  static EquipmentPropAdd GetEquipmentPropAdd();

  // Costs and refunds; 0 for an id whose kind is unknown.
  static int32_t GetCurrentScrollNum(const std::string& equipmentStr);
  static int32_t GetUpgradeNeedScrollNum(const std::string& equipmentStr);
  static int32_t GetUpgradeNeedCoinNum(const std::string& equipmentStr);
  static int32_t GetResolveScrollNum(const std::string& equipmentStr);
  static int32_t GetResolveCoinNum(const std::string& equipmentStr);
  static int32_t GetMaxLevel(const std::string& equipmentStr);

  // Grants. Each returns the new instance id, or the empty text when nothing was granted (an
  // unknown kind, or serials or the item list at their limit).
  static std::string GetRndEquipmentByQua(const std::string& quaStr);
  static std::string GetRndEquipStrByQua(const std::string& quaStr);  // a kind key; stores nothing
  static std::string GetEqupmentByEquipStr(const std::string& equipStr);

  // Rules run by the equipment screens. Each saves when it changes the record.
  static bool IsUpgradable(const std::string& equipmentStr);
  // The same test for an owned item whose level the caller has already read.
  static bool IsUpgradableAt(const std::string& equipmentStr, int32_t level);
  static EquipmentRuleResult UpgradeEquipment(const std::string& equipmentStr);
  static EquipmentRuleResult ResolveEquipment(const std::string& equipmentStr);
  // Three owned, unworn, distinct items of one kind become one item of the next quality.
  static EquipmentRuleResult ComposeEquipment(const std::vector<std::string>& materials);
  static bool WearEquipment(const std::string& equipmentStr);
  static bool TakeOffEquipment(int32_t slotType);

  // Empties the kind lookup (tests boot many fresh games).
  static void Reset();

 private:
  static int IndexOf(const std::string& equipmentStr);
};

}  // namespace game
