/*
 * Ends the running level on request: a win unlocks, saves and shows the victory screen, a loss
 * sends the fail event and shows the fail screen. The checks run first, so a refused call changes
 * nothing.
 */
#include "game/screens/run_end.h"

#include <algorithm>

#include "framework/storage.h"
#include "game/level/json_cfg.h"
#include "game/level/level_mgr.h"
#include "game/player/run_views.h"
#include "game/screens/game_end_views.h"
#include "game/screens/run_screen.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"

namespace game {

std::string EndRunNow(const std::string& how) {
  if (how != "win" && how != "lose") return "expects 'win' or 'lose'";
  // InRun also proves that levelMgr is set, which the code below relies on without a test.
  if (!RunHold::InRun()) return "no run";
  if (GameEndView::AnyOpen()) return "the run has already ended";
  LevelMgr* lm = globalSc::levelMgr.Get();
  if (how == "win") {
    // What the finish line does: the next level unlocks when this was the highest.
    StorageBase& s = allGlobal::storage;
    // Only the highest unlocked level advances the record; replaying level 3 with 5 unlocked
    // leaves 5. The cap holds the last level at LevelCount.
    if (lm->curGameLevel == s.level) s.level = std::min(s.level + 1, JsonCfg::LevelCount());
    pexa::StorageMgr::Save();
    RunViews::ShowWin();
  } else {
    sdk::SendEvent("fail", lm->LevelSegStr());
    RunViews::ShowFail();
  }
  return "";
}

}  // namespace game
