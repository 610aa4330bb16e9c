#pragma once
// The equipment page: six worn slots around a turnable 3D model of the character, the
// summed attack and HP, the owned scrolls and the grid of unworn items in a scroll view.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"
#include "game/progression/equipment_mgr.h"
#include "game/screens/screen_base.h"
#include "game/screens/scroll_watch.h"

namespace game {

class EquipmentView : public Screen {
 public:
  float roleRotSpeed = 1;  // degrees of model turn per unit of drag
  float scrollBgHeight = 125;
  float iconLeftRightDisX = 40;
  float iconDisY = 30;

  void Awake() override;
  void Build(pexa::Image2D& root) override;
  void Refresh() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "EquipmentView"; }

  // Rebuilds the slots and the unworn grid, the scroll counts, the content height and the
  // attack and HP numbers.
  void FreshEquipmentZone();
  void ShowPlayer();
  void HidePlayer();
  // Flies a tile of the item from the stage position `pos` to its slot, then rebuilds.
  void EquipEquipment(const engine::Vec2& pos, const std::string& equipmentStr);
  // (hp, atk) as the run's stats will have them.
  static std::pair<int32_t, int32_t> GetPropValue();
  static bool IsCanUpgrade(const std::string& equipmentStr);

  // For tests: the player's own turn of the model (degrees about the vertical axis), the
  // content's node.
  float PlayerYaw() const;
  engine::GameObject* player() const { return player_.Get(); }
  pexa::Image2D* dragZone() const { return dragZone_.Get(); }
  // The unworn grid in order, and its tiles by grid index (empty where not built).
  const std::vector<OwnedItem>& unEquipItems() const { return unEquipItems_; }
  const std::vector<engine::Ref<pexa::Sprite2D>>& unEquipBoxList() const { return unEquipBoxList_; }
  // The stage centre of the slot node of a slot type.
  engine::Vec2 SlotCentre(int32_t slotType) const;

 private:
  void BuildPlayer(const engine::Vec2& feetStagePos);
  void PlacePlayer();
  void BuildSlots();
  void BuildGrid();
  // Builds the unworn tiles near the shown span of the content and drops the others.
  void SyncGrid(float top, float bottom);
  void BuildGridTile(size_t i);
  // A tile's frame size at the grid's height, by quality picture (measured once per page).
  engine::Vec2 FrameSize(const std::string& equipmentStr);
  void WriteNumbers();
  void OpenDetail(const std::string& equipmentStr, pexa::Sprite2D* tile);
  // Tile position in a grid of 5 per row.
  engine::Vec2 GridPos(int i, float w, float h, float top) const;

  engine::Ref<engine::GameObject> player_;
  engine::Ref<pexa::Image2D> dragZone_;
  engine::Ref<pexa::Image2D> clip_;
  engine::Ref<pexa::Image2D> equipTitle_;  // "equipmentBar", the unworn grid starts under it
  engine::Ref<pexa::Image2D> slotLayer_;
  std::vector<engine::Ref<pexa::Sprite2D>> equipmentBoxList_;
  std::vector<OwnedItem> unEquipItems_;                      // the grid, in order
  std::vector<engine::Ref<pexa::Sprite2D>> unEquipBoxList_;  // its built tiles, by grid index
  engine::Ref<ScrollWatch> gridWatch_;
  std::map<std::string, engine::Vec2> frameSizes_;
  float gridTop_ = 0;
  int builtFrom_ = 0, builtTo_ = 0;  // the grid indices whose tiles are built
  std::vector<engine::Ref<pexa::Text2D>> scrollNumList_;
  engine::Ref<pexa::Text2D> atkTxt_;
  engine::Ref<pexa::Text2D> hpTxt_;
  engine::Vec2 lastPoint_{0, 0};
  engine::Vec2 modelStagePos_{0, 0};
  float userYaw_ = 0;
  float slotTop_ = 0, slotH_ = 125;
  float lastTileBottom_ = 0;
  float scrollGridBottom_ = 0;
};

}  // namespace game
