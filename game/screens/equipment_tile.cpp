/*
 * Assembles item tiles from layered pictures, with the frame as the parent of the rest, so a
 * caller places or destroys a whole tile through its frame. Item pictures come from EquipmentMgr
 * by item id, and sizes derive from the requested frame height; sizing by width is converted to a
 * height first.
 */
#include "game/screens/equipment_tile.h"

#include "game/progression/equipment_mgr.h"
#include "game/screens/screen_kit.h"

namespace game {

namespace {
// The tiles' pictures, named by their bare names (what tests and dumps look for).
pexa::Image2D* Picture(pexa::Sprite2D* parent, const std::string& name, At at = {}) {
  return Img(parent, "equipmentView/" + name, at, name);
}
}  // namespace

ItemTile EquipmentTile::Create(const std::string& equipmentStr, float h, int32_t levelFontSize, int32_t level,
                               pexa::Sprite2D* parent) {
  ItemTile tile;
  std::string qua = EquipmentMgr::GetEquipmentQua(equipmentStr);
  // An id without a known quality still gets a frame, so callers can use tile.frame without a null
  // check.
  pexa::Image2D* frame = Picture(parent, qua.empty() ? "normal" : qua);
  frame->RatioSetHeight(h, true);
  tile.frame = frame;
  const float w = frame->width();

  pexa::Image2D* icon = Picture(frame, EquipmentMgr::GetEquipmentIcon(equipmentStr));
  icon->RatioSetHeight(h * 0.8f, true);
  icon->pos(w / 2, h / 2);

  pexa::Image2D* badge = Picture(frame, EquipmentMgr::GetEquipmentQuaIcon(equipmentStr));
  badge->RatioSetWidth(w / 2.2f, false);
  badge->pos(badge->width() / 4, badge->height() / 4);

  if (levelFontSize > 0) {
    // Only a negative level triggers the lookup; a level of 0 is written as given. A caller that
    // already knows the level passes it and saves the lookup.
    int32_t lv = level >= 0 ? level : EquipmentMgr::GetEquipmentLevel(equipmentStr);
    tile.levelTxt = Txt(frame, TextStyle::Outlined(levelFontSize), "Lv." + std::to_string(lv), TopRight(w - 10, 10));
  }
  return tile;
}

ItemTile EquipmentTile::CreateByWidth(const std::string& equipmentStr, float w, int32_t levelFontSize,
                                      int32_t level, pexa::Sprite2D* parent) {
  // Frames are square, so the width is the height; measure anyway in case one is not.
  pexa::Image2D* probe = Picture(nullptr, EquipmentMgr::GetEquipmentQua(equipmentStr));
  // A picture 100 wide and 120 high gives 1.2, so a wanted width of 125 becomes a height of 150. A
  // picture without a width counts as square.
  float ratio = probe->width() > 0 ? probe->height() / probe->width() : 1.0f;
  // The probe has no parent that would remove it later.
  probe->Destroy();
  return Create(equipmentStr, w * ratio, levelFontSize, level, parent);
}

pexa::Image2D* EquipmentTile::PropTile(const std::string& picture, float h, const std::string& count, float inset,
                                       pexa::Sprite2D* parent) {
  pexa::Image2D* tile = Picture(parent, "epic");
  tile->RatioSetHeight(h, true);
  pexa::Image2D* pic = Picture(tile, picture);
  // The inset is the total height left free, not a margin per side: a tile of 80 with inset 30
  // holds a picture 50 high.
  pic->RatioSetHeight(h - inset, true);
  pic->pos(tile->width() / 2, h / 2 - 2);
  if (!count.empty()) Txt(tile, TextStyle::Amount(), count, BottomRight(tile->width() - 12, h - 10));
  return tile;
}

pexa::Image2D* EquipmentTile::ListHeader(pexa::Image2D* root, float top, float w, float h) {
  pexa::Image2D* lower = Picture(root, "equipmentBg", TopLeft(0, top));
  lower->width(w);
  lower->height(h - top);
  // Added after the background so that it is drawn over it. Its height follows from the width `w`,
  // so callers read it from the returned node to find where the list starts.
  pexa::Image2D* tag = Picture(root, "equipmentTag");
  tag->RatioSetWidth(w, false);
  tag->pos(0, top);
  return tag;
}

std::string EquipmentTile::ScrollPicture(int32_t slotType) {
  const auto& names = EquipmentMgr::equipmentNameArr();
  // Keeps an unknown slot type, such as a negative one, from indexing outside the names.
  if (slotType < 0 || slotType >= static_cast<int32_t>(names.size())) return "weaponScroll";
  return names[slotType] + "Scroll";
}

std::string EquipmentTile::QualityColor(int32_t quality) {
  if (quality == 0) return "#888888";
  if (quality == 1) return "#6fff45";
  // Every value other than 0 and 1 ends up here, negative ones included.
  return "#5eaaff";
}

}  // namespace game
