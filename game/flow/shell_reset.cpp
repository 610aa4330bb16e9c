#include "game/shell/shell_reset.h"

#include "framework/sound.h"
#include "framework/stage.h"
#include "framework/timer.h"
#include "game/level/run_player.h"
#include "game/services/sdk.h"
#include "game/services/sdk_overlay.h"
#include "game/shell/all_global.h"
#include "game/shell/global_sc.h"
#include "game/shell/resource_mgr.h"

namespace game {

void ResetShellState() {
  SdkOverlay::Reset();
  sdk::Reset();
  allGlobal::Reset();
  globalSc::Reset();
  ResetLevelState();
  ResourceMgr::Reset();
  pexa::Timer::Reset();
  pexa::GlobalTimer::Reset();
  pexa::SoundMgr::Reset();
  pexa::Stage::Reset();
}

}  // namespace game
