#pragma once
// The daily offer table of the shop.
#include <array>
#include <cstdint>

namespace game {

enum class DailyItemType : int32_t { coin = 0, diamond = 1, scroll = 2, normalEquip = 3, excellentEquip = 4 };

struct DailyCfgRow {
  DailyItemType itemType = DailyItemType::coin;
  int32_t num = 0;  // amount received
  int32_t price = 0;
  DailyItemType priceType = DailyItemType::coin;  // coin or diamond
};

class DailyCfg {
 public:
  static constexpr int kRowCount = 7;
  // The daily refresh draws only rows 0 to 4.
  static constexpr int kDrawnRowCount = 5;
  static const std::array<DailyCfgRow, kRowCount>& cfgArr();
  // The row, or nullptr (one log line) for a number outside the table.
  static const DailyCfgRow* GetRow(int32_t row);
};

}  // namespace game
