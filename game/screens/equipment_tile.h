#pragma once
// The item tiles of the equipment, compose, chest and shop screens: the item tile (quality
// frame, item picture, quality-and-type badge, level text), the scroll and reward tiles, and
// the item lists' header.
#include <cstdint>
#include <string>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

struct ItemTile {
  pexa::Image2D* frame = nullptr;  // the tile; everything else is its child
  pexa::Text2D* levelTxt = nullptr;
};

class EquipmentTile {
 public:
  // The tile of an owned item (or of a kind key, with `level` given) at the frame height `h`.
  // `level` < 0 reads the owned item's level; levelFontSize 0 leaves the level text out.
  static ItemTile Create(const std::string& equipmentStr, float h, int32_t levelFontSize = 25, int32_t level = -1,
                         pexa::Sprite2D* parent = nullptr);
  // The same tile sized by its frame width.
  static ItemTile CreateByWidth(const std::string& equipmentStr, float w, int32_t levelFontSize = 25,
                                int32_t level = -1, pexa::Sprite2D* parent = nullptr);
  // The "epic" frame holding `picture` (folder equipmentView/) at height h - inset, centred 2
  // above the middle, with `count` at the bottom right (empty: no count).
  static pexa::Image2D* PropTile(const std::string& picture, float h, const std::string& count, float inset = 50,
                                 pexa::Sprite2D* parent = nullptr);
  // The picture of a slot type's scroll: "weaponScroll" and so on.
  static std::string ScrollPicture(int32_t slotType);
  // The lower area of the item lists from `top` of a w x h root: its background and the title
  // bar over it, returned.
  static pexa::Image2D* ListHeader(pexa::Image2D* root, float top, float w, float h);
  // Colour of a quality name on the result screens.
  static std::string QualityColor(int32_t quality);
};

}  // namespace game
