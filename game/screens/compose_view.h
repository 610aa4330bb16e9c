#pragma once
// The compose screen: pick three unworn items of one kind, see the item they make, compose.
// The result screen presents the new item and the refund the compose paid.
#include <string>
#include <vector>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"
#include "game/screens/screen_base.h"
#include "game/screens/scroll_watch.h"

namespace game {

class ComposeView : public Screen {
 public:
  // One listed item. Its tile (with the marks) is built only while its grid place is near the
  // shown part of the list; the marks' state lives here either way.
  struct Entry {
    std::string id;
    int32_t q = 0, t = 0, v = 0;  // its kind
    int32_t level = 1;
    bool selected = false;
    bool locked = false;
    engine::Ref<pexa::Image2D> tile;
    engine::Ref<pexa::Image2D> select;
    engine::Ref<pexa::Image2D> lock;
  };

  void Build(pexa::Image2D& root) override;
  const char* TypeName() const override { return "ComposeView"; }

  // Presses and buttons, public so tests can drive them without coordinates.
  void OnTile(const std::string& equipmentStr);
  void OnCompose();
  void OnBack();
  void OnSwitchSort();

  const std::vector<std::string>& composeStrList() const { return composeStrList_; }
  const std::vector<Entry>& equipDic() const { return equipDic_; }
  bool qualityOrder() const { return qualityOrder_; }
  bool TargetShown() const;
  // The ids in the order their tiles now stand on the grid.
  std::vector<std::string> ShownOrder() const;

 private:
  // Entry indices, the k-th standing at grid place k.
  void ApplyOrder(const std::vector<size_t>& order);
  std::vector<size_t> QualityOrder() const;
  std::vector<size_t> ComposeOrder() const;
  // Builds the tiles whose grid place is near the shown span and drops the others.
  void SyncTiles(float top, float bottom);
  void BuildTile(size_t entry);
  void DropTile(Entry& e);
  void ShowMarks(Entry& e);
  // Replaces the node of compose slot i by `node` at the same place.
  void ReplaceSlot(size_t i, pexa::Image2D* node);
  pexa::Image2D* EmptySlot(const std::string& frame);
  void ShowTarget();
  void HideTarget();
  Entry* Find(const std::string& id);

  std::vector<Entry> equipDic_;
  std::vector<engine::Ref<pexa::Image2D>> composeBgList_;
  std::vector<std::string> composeStrList_;
  std::vector<engine::Vec2> posList_;
  std::vector<size_t> order_;   // grid place -> entry
  std::vector<size_t> placeOf_;  // entry -> grid place
  std::vector<size_t> built_;    // entries whose tile is built
  engine::Ref<pexa::Image2D> zone_;
  engine::Ref<ScrollWatch> watch_;
  int keepFrom_ = 0, keepTo_ = 0;  // the grid places kept built
  engine::Ref<pexa::Image2D> composeDetailBg_;
  engine::Ref<pexa::Image2D> upArrow_;
  engine::Ref<pexa::Image2D> switchSortBtn_;
  bool qualityOrder_ = false;
  float slotW_ = 120;
};

class ComposeGetView : public Screen {
 public:
  std::string equipmentStr;          // the new item
  std::vector<std::string> strList;  // the three materials, already gone from the save
  std::string originStr;
  int32_t resolveScrollNum = 0;  // the refund the compose paid
  int32_t resolveCoinNum = 0;

  void Build(pexa::Image2D& root) override;
  const char* TypeName() const override { return "ComposeGetView"; }
  void OnBack();
};

}  // namespace game
