#pragma once
// The caption under an item that a chest or a gift reveals: its quality ribbon (the item
// popup's) over its name, so the player reads what was won, not only sees a tile.
#include <string>

#include "framework/sprite.h"

namespace game {

// Centred on x, the ribbon's centre at y and the name under it; returns the name's bottom.
float AddItemCaption(pexa::Sprite2D* parent, const std::string& equipmentStr, float x, float y);

}  // namespace game
