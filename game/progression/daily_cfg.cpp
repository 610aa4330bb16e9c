/*
 * Keeps the shop's daily offers in a fixed table and hands out single rows by checked number.
 */
#include "game/progression/daily_cfg.h"

#include <string>

#include "engine/core/log.h"

namespace game {

const std::array<DailyCfgRow, DailyCfg::kRowCount>& DailyCfg::cfgArr() {
  using T = DailyItemType;
  // A row number is the index here, so a new order changes what each number means; the last two
  // rows lie outside the daily draw.
  static const std::array<DailyCfgRow, kRowCount> rows{{
      {T::diamond, 20, 5000, T::coin},
      {T::scroll, 5, 18000, T::coin},
      {T::scroll, 5, 80, T::diamond},
      {T::normalEquip, 1, 10000, T::coin},
      {T::normalEquip, 1, 50, T::diamond},
      {T::excellentEquip, 1, 30000, T::coin},
      {T::excellentEquip, 1, 100, T::diamond},
  }};
  return rows;
}

const DailyCfgRow* DailyCfg::GetRow(int32_t row) {
  if (row < 0 || row >= kRowCount) {
    engine::Log("daily: no offer row " + std::to_string(row));
    return nullptr;
  }
  return &cfgArr()[row];
}

}  // namespace game
