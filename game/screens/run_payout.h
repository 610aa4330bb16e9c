#pragma once
// Paying a run's loot into the save record: coins, diamonds and experience (at most one
// account level per payment, the rest stays as experience), and the level's scroll prize.
#include <cstdint>

namespace game {

struct RunLoot {
  int32_t coins = 0;
  int32_t diamonds = 0;
  int32_t exp = 0;
  int32_t scrollId = 0;  // equipment slot type 0 to 5
  int32_t scrollNum = 0;

  // What the current run collected; nothing outside a run.
  static RunLoot OfRun();
};

struct RunPayout {
  // Coins, diamonds and experience; reports "levelup" when asked. Saves.
  static void PayPrize(const RunLoot& loot, bool reportLevelUp);
  // The scroll prize; a slot type outside 0 to 5 pays nothing. Saves.
  static void PayScrolls(const RunLoot& loot);
};

}  // namespace game
