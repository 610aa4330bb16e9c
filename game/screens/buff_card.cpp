#include "game/screens/buff_card.h"

#include "game/player/player_sc.h"
#include "game/screens/screen_kit.h"

namespace game {

pexa::Image2D* BuffCard::Create(pexa::Sprite2D* parent, PlayerSc&, int32_t, bool) {
  return Img(parent, "buffView/normal");
}

std::vector<int32_t> BuffCard::TakenBuffs(PlayerSc&) { return {}; }

}  // namespace game
