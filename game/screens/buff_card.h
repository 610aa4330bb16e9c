#pragma once
// A buff card as the offer screens and the pause screen show it: the background of its class,
// the icon, the title and text in the class's colour and, for weapons, five level stars.
#include <cstdint>
#include <vector>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"
#include "game/player/buff_config.h"

namespace game {

class PlayerSc;

struct BuffCard {
  // The card of `type` under `parent` (centred pivot, at 0, 0): inBuffView shows what taking
  // it would give, otherwise what the player has now.
  static pexa::Image2D* Create(pexa::Sprite2D* parent, PlayerSc& player, BuffType type, bool inBuffView);
  // The types taken in this run, in the order of their first taking.
  static std::vector<BuffType> TakenBuffs(PlayerSc& player);
};

}  // namespace game
