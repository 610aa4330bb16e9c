#pragma once
// The coin and diamond counters shown inside the shop, talent, equipment and compose
// screens; each box opens its offer. Added with ScBase2D::AddChCom by the host screen.
#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

class CoinDiamondZone : public pexa::ScBase2D {
 public:
  void Start() override;
  void Update() override;
  const char* TypeName() const override { return "CoinDiamondZone"; }

 private:
  engine::Ref<pexa::Text2D> coinTxt, diamondTxt;
};

}  // namespace game
