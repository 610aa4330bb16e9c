#pragma once
// The run's controls over the touch panel: the pause button and the coin counter that
// collected coins fly to.
#include "engine/core/math.h"
#include "game/screens/screen_base.h"

namespace game {

class InGameView : public Screen {
 public:
  void Awake() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "InGameView"; }

  // Shows the run's coins.
  void FreshCoin();
  // Where the coin panel is, in the world: collected coins fly there.
  engine::Vec3 coinBgPos() const;

  engine::Ref<pexa::Image2D> coinBg;
  engine::Ref<pexa::Text2D> coinTxt;
  engine::Ref<pexa::Image2D> pauseBtn;

 protected:
  void Build(pexa::Image2D& root) override;
};

}  // namespace game
