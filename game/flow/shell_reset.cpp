/*
 * Returns the shell, run, framework and service singletons to their starting state by calling
 * their resets in turn, and finishes by choosing a language.
 */
#include "game/flow/shell_reset.h"

#include "framework/sound.h"
#include "framework/stage.h"
#include "framework/timer.h"
#include "game/level/run_player.h"
#include "game/progression/equipment_mgr.h"
#include "game/services/sdk.h"
#include "game/screens/sdk_overlay.h"
#include "game/screens/screen_flow.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "game/common/resource_mgr.h"
#include "game/progression/lang_choice.h"

namespace game {

void ResetShellState() {
  SdkOverlay::Reset();
  sdk::Reset();
  allGlobal::Reset();
  ScreenFlow::Reset();
  globalSc::Reset();
  ResetLevelState();
  EquipmentMgr::Reset();
  ResourceMgr::Reset();
  pexa::Timer::Reset();
  pexa::GlobalTimer::Reset();
  pexa::SoundMgr::Reset();
  pexa::Stage::Reset();
  LangChoice::Reset();
  // Follows the reset so that the choice is not wiped; it holds until StageSc::Start applies the
  // one from storage.
  LangChoice::Apply(Lang::Zh);
}

}  // namespace game
