#pragma once
// Pieces shared by the equipment, compose, chest and shop screens: the item tile (quality
// frame, item picture, quality-and-type badge, level text), the scroll and reward tiles, the
// rising tip, the turning shine and small node helpers.
#include <string>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

struct ItemTile {
  pexa::Image2D* frame = nullptr;  // the tile; everything else is its child
  pexa::Text2D* levelTxt = nullptr;
};

struct ScrollArea {
  pexa::Image2D* clip = nullptr;
  pexa::Image2D* zone = nullptr;  // the clip's child
};

class EquipmentTile {
 public:
  // The tab pages stop their scroll views above the menu's tab bar (its selected tab's height).
  static constexpr float kTabBarHeight = 180;

  // A picture of `folder` ("equipmentView/") as a new node named `name` (screen_kit's Img).
  static pexa::Image2D* Img(const std::string& folder, const std::string& name, pexa::Sprite2D* parent = nullptr);
  // A text with the screens' usual look, centred pivot: white with a black outline of `stroke`
  // (screen_kit's Txt and TextStyle).
  static pexa::Text2D* Txt(const std::string& str, int32_t size, pexa::Sprite2D* parent = nullptr,
                           const std::string& color = "#FFFFFF", int32_t stroke = 2, bool bold = false);
  // Places `sp` with its centre at (x, y) of its parent (screen_kit's Place at Centre).
  static void Centre(pexa::Sprite2D* sp, float x, float y);
  // Stretches a node over the whole stage (its parent is a full-stage root; screen_kit's Stretch).
  static void FillStage(pexa::Image2D* img);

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

  // The rising tip on top of every screen: up 150 in 500 ms, 1000 ms more, then gone.
  static pexa::Image2D* ShowTip(const std::string& msg);
  // A "shine" centred at (x, y) of `parent`, turning one degree per frame.
  static pexa::Image2D* Shine(pexa::Sprite2D* parent, const std::string& folder, float x, float y);
  // Pulses `sp` between scale 1 and 1.2, 500 ms each way, until it is destroyed.
  static void Pulse(pexa::Sprite2D* sp);
  // A copy of a catalog model shown on a screen: drawn on the interface layer, without
  // physics (it must not fall or push anything), its animator on `animState` when it has one.
  static engine::GameObject* ScreenModel(engine::GameObject* model, const std::string& animState = "");
  // Stands a screen model `distance` in front of the main camera on the ray through the stage
  // point, turned `yaw` degrees from facing the camera. The menu's camera looks at the level
  // backdrop and moves with it, so screens call this every frame.
  static void PlaceOnCameraRay(engine::GameObject* g, const engine::Vec2& stagePos, float distance, float yaw);
  // The lower area of the item lists from `top` of a w x h root: its background and the title
  // bar over it, returned.
  static pexa::Image2D* ListHeader(pexa::Image2D* root, float top, float w, float h);
  // A clipping node named `clipName` at `top` of `root`, w x h, and the node `zoneName` that
  // scrolls in it.
  static ScrollArea ScrollZone(pexa::Image2D* root, float top, float w, float h, const std::string& clipName,
                                   const std::string& zoneName);
  // Colour of a quality name on the result screens.
  static std::string QualityColor(int32_t quality);
};

}  // namespace game
