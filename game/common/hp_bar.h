#pragma once
// The hit-point bars of the player and the enemies: a frame holding a trailing bar that
// shrinks behind the real one after each hit, and the real one.
#include <cstdint>
#include <string>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

class HpBar {
 public:
  // The frame: the picture `path` ("inGameView/hpBack") under `parent`, pivot in its middle.
  static pexa::Image2D* Frame(pexa::Sprite2D* parent, const std::string& path);
  // A bar (the real one or its trail) in `frame`: centred in it and anchored at its left end,
  // so that a smaller scaleX shortens it from the right.
  static pexa::Image2D* Fill(pexa::Image2D* frame, const std::string& path);
  // The share of hit points left, what a bar's scaleX shows; 0 without a maximum.
  static float Ratio(int32_t hp, int32_t maxHp);
};

}  // namespace game
