#pragma once
// The equipment kind table, the coin costs and the pool of random grants. Built once, never changed.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace game {

struct EquipmentCfgRow {
  std::string equipStr;  // kind key q-t-v
  std::string name;      // the text id of its display name (game/common/text_table.h)
  int32_t levelAdd = 0;  // attack or HP per level above 1
  int32_t atk = 0;       // > 0: an attack item; else an HP item
  int32_t hp = 0;
  std::vector<int32_t> upgradeScrollArr;  // scrolls per upgrade step; max level = size + 1
};

class EquipmentConfig {
 public:
  static constexpr int kKindCount = 24;
  static const std::array<EquipmentCfgRow, kKindCount>& cfg();
  // Keys 10, 20 and 30; each array is one longer than the scroll array that selects it.
  static const std::map<int32_t, std::vector<int32_t>>& coinConsumeCfg();
  // The coin array of a kind, chosen by the length of its scroll array.
  static const std::vector<int32_t>& CoinArrFor(const EquipmentCfgRow& row);
  // The kinds random grants draw from, in this order.
  static const std::vector<std::string>& equipmentPoolArr();
};

}  // namespace game
