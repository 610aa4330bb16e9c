#pragma once
// The age notice: shown over the first menu after start-up when one is pending, and never
// again in that process once the player dismisses it.
#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

class AgeView : public pexa::ScBase2D {
 public:
  void Awake() override;
  void Start() override;
  const char* TypeName() const override { return "AgeView"; }

 private:
  void Dismiss();
};

}  // namespace game
