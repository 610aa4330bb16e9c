#include "game/screens/screen_hooks.h"

#include "engine/core/log.h"

namespace game {

// Stand-ins until the menu's popups land: the reward popup grants at once and closes.
void ScreenHooks::OpenCoinGet() { engine::LogDebug("screens: coin offer"); }
void ScreenHooks::OpenDiamondGet() { engine::LogDebug("screens: diamond offer"); }
void ScreenHooks::OpenPropGet(const PropList& propList, std::function<void()> closeFun) {
  GrantPropList(propList);
  if (closeFun) closeFun();
}
void ScreenHooks::AddCoinDiamondZone(pexa::ScBase2D*) {}

}  // namespace game
