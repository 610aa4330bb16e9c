/*
 * Opens the popups and the counter panel for callers, which then need not know the view classes.
 */
#include "game/screens/screen_hooks.h"

#include "framework/stage.h"
#include "game/screens/coin_diamond_zone.h"
#include "game/screens/offer_get_views.h"
#include "game/screens/prop_get_view.h"

namespace game {

void ScreenHooks::OpenCoinGet() { pexa::Stage::AddViewCom<CoinGetView>(); }
void ScreenHooks::OpenDiamondGet() { pexa::Stage::AddViewCom<DiamondGetView>(); }
void ScreenHooks::OpenPropGet(const PropList& propList, std::function<void()> closeFun) {
  // Open takes its list by value, so the caller's list is copied and stays as it was.
  PropGetView::Open(propList, std::move(closeFun));
}
void ScreenHooks::AddCoinDiamondZone(pexa::ScBase2D* host) {
  if (host) host->AddChCom<CoinDiamondZone>();
}

}  // namespace game
