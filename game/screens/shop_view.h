#pragma once
// The shop page: two of the seven chapter gift packs, the normal and nice chests, and the
// three daily offers with the count-down to the next day, in one scrolling page.
#include <string>
#include <vector>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"
#include "game/screens/screen_base.h"

namespace game {

class ShopView : public Screen {
 public:
  float zoneOffset = 250;
  int32_t curPreferIndex = 1;

  void Awake() override;
  void Build(pexa::Image2D& root) override;
  void Refresh() override;
  const char* TypeName() const override { return "ShopView"; }

  void FreshNiceChestBtn();
  // Redraws the daily offers after the day's refresh (drawn anew when the date changed).
  void FreshDailyReward();
  void FreshPreferItem(bool isLeftPreferZone);

  // Presses, public so tests can drive them without coordinates.
  void OnLeft();
  void OnRight();
  void OnNormalChest();
  void OnNiceChest();
  void OnDaily(int index);
  void OnPrefer(bool isLeftPreferZone);

  pexa::Image2D* dragZone() const { return dragZone_.Get(); }
  pexa::Image2D* niceChestBtn() const { return niceChestBtn_.Get(); }
  pexa::Image2D* DailySlot(int i) const;
  pexa::Text2D* countDownTxt() const { return countDownTxt_.Get(); }
  // The pack a zone shows: the left one curPreferIndex, the right one the next (7 wraps to 1).
  int32_t PackOf(bool isLeftPreferZone) const;

 private:
  engine::Ref<pexa::Image2D> dragZone_;
  engine::Ref<pexa::Image2D> preferZone1_, preferZone2_;
  engine::Ref<pexa::Image2D> leftBtn_, rightBtn_;
  engine::Ref<pexa::Image2D> normalChest_, niceChest_, niceChestBtn_;
  std::vector<engine::Ref<pexa::Image2D>> dailyBgList_;
  engine::Ref<pexa::Text2D> countDownTxt_;
};

}  // namespace game
