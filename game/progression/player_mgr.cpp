#include "game/progression/player_mgr.h"

#include <algorithm>

#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/common/counter_math.h"

namespace game {

int32_t PlayerMgr::upgradeNeedExp() {
  // In 64 bits: a level from an edited save can be as high as an int goes.
  const int64_t lv = allGlobal::storage.playerLevel;
  return static_cast<int32_t>(std::min<int64_t>(lv <= 3 ? lv * 1000 : lv * 500 + 1500, INT32_MAX));
}

void PlayerMgr::AddExp(int32_t expNum) {
  auto& s = allGlobal::storage;
  s.playerExp = SaturatedAdd(s.playerExp, expNum);
  const int32_t need = upgradeNeedExp();
  if (s.playerExp >= need) {
    s.playerExp -= need;
    s.playerLevel = SaturatedAdd(s.playerLevel, 1);
    sdk::SendEvent("levelup", static_cast<int64_t>(s.playerLevel));
  }
}

}  // namespace game
