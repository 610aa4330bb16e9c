/*
 * Copies a run's counters into a RunLoot and adds that loot to the save record. OfRun reads the
 * live level, so it must be called before the level is destroyed; the Pay calls need only the
 * copy.
 */
#include "game/screens/run_payout.h"

#include "framework/storage.h"
#include "game/level/level_mgr.h"
#include "game/progression/player_mgr.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/common/counter_math.h"
#include "game/level/global_sc.h"

namespace game {

RunLoot RunLoot::OfRun() {
  RunLoot loot;
  LevelMgr* level = globalSc::levelMgr.Get();
  // Without a live level the defaults go back, all zero, and paying them adds nothing.
  if (!level || level->IsDestroyed()) return loot;
  loot.coins = level->gameCoinNum;
  loot.diamonds = level->gameDiamondNum;
  loot.exp = level->gameExpNum;
  loot.scrollId = level->levelScrollId;
  loot.scrollNum = level->levelScrollNum;
  return loot;
}

void RunPayout::PayPrize(const RunLoot& loot, bool reportLevelUp) {
  StorageBase& s = allGlobal::storage;
  s.coinNum = SaturatedAdd(s.coinNum, loot.coins);
  s.diamondNum = SaturatedAdd(s.diamondNum, loot.diamonds);
  s.playerExp = SaturatedAdd(s.playerExp, loot.exp);
  const int32_t need = PlayerMgr::upgradeNeedExp();
  // One test, not a loop: with 250 experience and 100 needed, the level rises by one and 150 stays
  // for a later payment.
  if (s.playerExp >= need) {
    s.playerExp -= need;
    s.playerLevel = SaturatedAdd(s.playerLevel, 1);
    if (reportLevelUp) sdk::SendEvent("levelup", static_cast<int64_t>(s.playerLevel));
  }
  pexa::StorageMgr::Save();
}

void RunPayout::PayScrolls(const RunLoot& loot) {
  StorageBase& s = allGlobal::storage;
  // The id indexes the array directly, so it is checked against the real size; a rejected prize
  // returns before the save.
  if (loot.scrollNum <= 0 || loot.scrollId < 0 || loot.scrollId >= static_cast<int32_t>(s.scrollNumArr.size())) return;
  s.scrollNumArr[loot.scrollId] = SaturatedAdd(s.scrollNumArr[loot.scrollId], loot.scrollNum);
  pexa::StorageMgr::Save();
}

}  // namespace game
