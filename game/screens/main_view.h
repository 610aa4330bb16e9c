#pragma once
// The menu's bottom layer: the top bar with coins, diamonds and stamina (each opening its
// offer), the account level and experience, the settings button and the idle reward button.
#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

class MainView : public pexa::ScBase2D {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  const char* TypeName() const override { return "MainView"; }

  // The experience bar's fill, 0 to 1 (also used by the settings panel).
  static float ExpFraction();

 private:
  void Build();
  void Refresh();

  engine::Ref<pexa::Text2D> coinTxt, diamondTxt, phyTxt, playerLevel;
  engine::Ref<pexa::Image2D> addCoinTag, addDiamondTag, addPhyTag, phyBg, expBar, hangUpBtn;
};

}  // namespace game
