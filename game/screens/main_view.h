#pragma once
// The menu's bottom layer: the top bar with coins, diamonds and stamina (each opening its
// offer), the account level and experience, the settings button and the idle reward button.
#include "game/screens/screen_base.h"

namespace game {

class MainView : public Screen {
 public:
  void Awake() override;
  const char* TypeName() const override { return "MainView"; }

  // The experience bar's fill, 0 to 1 (also used by the settings panel).
  static float ExpFraction();

 protected:
  void Build(pexa::Image2D& root) override;
  void Refresh() override;

 private:
  engine::Ref<pexa::Text2D> coinTxt, diamondTxt, phyTxt, playerLevel;
  engine::Ref<pexa::Image2D> addCoinTag, addDiamondTag, addPhyTag, phyBg, expBar, hangUpBtn;
};

}  // namespace game
