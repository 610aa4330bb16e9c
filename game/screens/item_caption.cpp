/*
 * Stacks an item's quality ribbon and its name under it on a parent, and reports the lower edge so
 * that the caller can continue the layout.
 */
#include "game/screens/item_caption.h"

#include "game/progression/equipment_mgr.h"
#include "game/screens/screen_kit.h"
#include "game/common/text_table.h"

namespace game {

float AddItemCaption(pexa::Sprite2D* parent, const std::string& equipmentStr, float x, float y) {
  const std::string quality = EquipmentMgr::GetEquipmentQua(equipmentStr);
  const EquipmentCfgRow* row = EquipmentMgr::GetEquipmentCfgData(equipmentStr);
  // With no parent, quality or config row nothing is drawn and y comes back unchanged.
  if (!parent || quality.empty() || !row) return y;
  pexa::Image2D* tag = Img(parent, "equipmentView/" + quality + "Tag", Centre(x, y));
  pexa::Text2D* name = Txt(parent, TextStyle::Outlined(36), Text(row->name), Centre(x, y + tag->height() / 2 + 32));
  return name->y() + name->height() / 2;
}

}  // namespace game
