/*
 * Adds experience to the stored record; reaching the level's cost deducts it, raises the level and
 * sends an event.
 */
#include "game/player/player_mgr.h"

#include "game/services/sdk.h"
#include "game/shell/all_global.h"

namespace game {

int32_t PlayerMgr::upgradeNeedExp() {
  const int32_t lv = allGlobal::storage.playerLevel;
  // Both formulas give 3000 at level 3; level 4 needs 3500.
  return lv <= 3 ? lv * 1000 : lv * 500 + 1500;
}

void PlayerMgr::AddExp(int32_t expNum) {
  auto& s = allGlobal::storage;
  s.playerExp += expNum;
  const int32_t need = upgradeNeedExp();
  if (s.playerExp >= need) {
    s.playerExp -= need;
    s.playerLevel += 1;
    sdk::SendEvent("levelup", static_cast<int64_t>(s.playerLevel));
  }
}

}  // namespace game
