/*
 * Fixed tables for equipment, each built on the first call and then handed out by const reference,
 * so callers share one copy. A kind's row holds its stats and scroll costs, and the length of that
 * scroll array in turn selects the coin costs. Scroll and coin tables therefore have to change
 * together.
 */
#include "game/progression/equipment_config.h"

namespace game {
namespace {

// Plain arrays, so the table can be built even during another file's static start-up.
constexpr int32_t kNormalScrolls[] = {1, 1, 1, 1, 2, 2, 3, 3, 4};
// The three arrays hold 9, 19 and 29 steps, for top levels of 10, 20 and 30. CoinArrFor relies on
// these lengths.
constexpr int32_t kExcellentScrolls[] = {1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9};
constexpr int32_t kRareScrolls[] = {1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7,
                                    7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13, 14};

// N is deduced from the array, so the copy takes every element and no length has to be kept in
// step by hand.
template <size_t N>
std::vector<int32_t> Vec(const int32_t (&a)[N]) {
  return std::vector<int32_t>(a, a + N);
}

}  // namespace

const std::array<EquipmentCfgRow, EquipmentConfig::kKindCount>& EquipmentConfig::cfg() {
  // Eight kinds for each of the three leading digits, 24 in all. Removing a row without lowering
  // kKindCount still compiles and leaves an empty row at the end; an extra row does not compile.
  static const std::array<EquipmentCfgRow, kKindCount> rows{{
      {"0-0-0", "item.weapon.kunai", 7, 12, 0, Vec(kNormalScrolls)},
      {"0-0-1", "item.weapon.dart", 7, 12, 0, Vec(kNormalScrolls)},
      {"0-0-2", "item.weapon.shuriken", 7, 12, 0, Vec(kNormalScrolls)},
      {"0-1-0", "item.ring.copper", 5, 8, 0, Vec(kNormalScrolls)},
      {"0-2-0", "item.clothes.leather", 20, 0, 32, Vec(kNormalScrolls)},
      {"0-3-0", "item.necklace.copper", 5, 8, 0, Vec(kNormalScrolls)},
      {"0-4-0", "item.trousers.leather", 16, 0, 26, Vec(kNormalScrolls)},
      {"0-5-0", "item.shoes.leather", 16, 0, 26, Vec(kNormalScrolls)},
      {"1-0-0", "item.weapon.kunai", 9, 22, 0, Vec(kExcellentScrolls)},
      {"1-0-1", "item.weapon.dart", 9, 22, 0, Vec(kExcellentScrolls)},
      {"1-0-2", "item.weapon.shuriken", 9, 22, 0, Vec(kExcellentScrolls)},
      {"1-1-0", "item.ring.copper", 6, 15, 0, Vec(kExcellentScrolls)},
      {"1-2-0", "item.clothes.leather", 23, 0, 59, Vec(kExcellentScrolls)},
      {"1-3-0", "item.necklace.copper", 6, 15, 0, Vec(kExcellentScrolls)},
      {"1-4-0", "item.trousers.leather", 19, 0, 49, Vec(kExcellentScrolls)},
      {"1-5-0", "item.shoes.leather", 19, 0, 49, Vec(kExcellentScrolls)},
      {"2-0-0", "item.weapon.kunai", 10, 35, 0, Vec(kRareScrolls)},
      {"2-0-1", "item.weapon.dart", 10, 35, 0, Vec(kRareScrolls)},
      {"2-0-2", "item.weapon.shuriken", 10, 35, 0, Vec(kRareScrolls)},
      {"2-1-0", "item.ring.copper", 7, 23, 0, Vec(kRareScrolls)},
      {"2-2-0", "item.clothes.leather", 27, 0, 83, Vec(kRareScrolls)},
      {"2-3-0", "item.necklace.copper", 7, 23, 0, Vec(kRareScrolls)},
      {"2-4-0", "item.trousers.leather", 23, 0, 77, Vec(kRareScrolls)},
      {"2-5-0", "item.shoes.leather", 23, 0, 77, Vec(kRareScrolls)},
  }};
  return rows;
}

const std::map<int32_t, std::vector<int32_t>>& EquipmentConfig::coinConsumeCfg() {
  static const std::map<int32_t, std::vector<int32_t>> dic = [] {
    std::vector<int32_t> c10{100, 100, 100, 100, 200, 200, 400, 400, 600, 800};
    // Each longer array starts as a copy of the shorter one, so the first 10 steps cost the same
    // for every kind, and the first 20 for the two longer ones.
    std::vector<int32_t> c20 = c10;
    for (int v : {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000}) c20.push_back(v);
    std::vector<int32_t> c30 = c20;
    for (int v : {20000, 30000, 40000, 50000, 60000, 70000, 80000, 90000, 100000, 200000}) c30.push_back(v);
    return std::map<int32_t, std::vector<int32_t>>{{10, c10}, {20, c20}, {30, c30}};
  }();
  return dic;
}

const std::vector<int32_t>& EquipmentConfig::CoinArrFor(const EquipmentCfgRow& row) {
  const size_t n = row.upgradeScrollArr.size();
  // Any length other than 9 or 19 falls to key 30, so a new scroll length needs its own case here
  // and its own key in the map.
  const int32_t key = n == 9 ? 10 : n == 19 ? 20 : 30;
  return coinConsumeCfg().at(key);
}

const std::vector<std::string>& EquipmentConfig::equipmentPoolArr() {
  // Holds 20 of the 24 kinds, each once; 0-3-0, 1-1-0, 2-0-1 and 2-5-0 are not in it.
  static const std::vector<std::string> pool{"0-0-0", "0-0-1", "0-0-2", "0-1-0", "0-2-0", "0-4-0", "0-5-0",
                                             "1-0-0", "1-0-1", "1-0-2", "1-2-0", "1-3-0", "1-4-0", "1-5-0",
                                             "2-0-0", "2-0-2", "2-1-0", "2-2-0", "2-3-0", "2-4-0"};
  return pool;
}

}  // namespace game
