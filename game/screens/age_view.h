#pragma once
// The age notice: shown over the first menu after start-up when one is pending, and never
// again in that process once the player dismisses it.
#include "game/screens/screen_base.h"

namespace game {

class AgeView : public Screen {
 public:
  void Awake() override;
  const char* TypeName() const override { return "AgeView"; }

  // The confirm button, or a tap anywhere on the screen.
  void Dismiss();

 protected:
  void Build(pexa::Image2D& root) override;
};

}  // namespace game
