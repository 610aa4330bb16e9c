#pragma once
// The reward and offer popups that the progression screens open, in one place: the coin and
// diamond offers, the reward popup and the counter panel.
#include <functional>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"
#include "game/progression/prop_type.h"

namespace game {

class ScreenHooks {
 public:
  static void OpenCoinGet();
  static void OpenDiamondGet();
  // Grants the entries as it opens; closeFun runs when it closes.
  static void OpenPropGet(const PropList& propList, std::function<void()> closeFun = nullptr);
  // The coin and diamond counters inside a screen.
  static void AddCoinDiamondZone(pexa::ScBase2D* host);
};

}  // namespace game
