#pragma once
// The idle reward popup: the time away, the hourly rates, the pile of coins, experience and
// scrolls, a collect button and a quick reward for a rewarded video.
#include <string>

#include "game/progression/prop_type.h"
#include "game/screens/popup_base.h"

namespace game {

class HangUpView : public Popup {
 public:
  static constexpr float kTileHeight = 100;
  static constexpr int kTilesPerRow = 4;

  void OnDestroy() override;
  const char* TypeName() const override { return "HangUpView"; }

  // The collect button: the pile as it is now goes to the reward popup; the clock restarts.
  void Collect();
  // The video button: the quick reward once the video was watched.
  void QuickReward();

 protected:
  void Build(pexa::Image2D& root) override;
  void Refresh() override;

 private:
  void AddTile(pexa::Sprite2D* zone, int index, const std::string& icon, const std::string& amount);

  engine::Ref<pexa::Text2D> hangUpTimeTxt;
  bool collected_ = false;  // a second press of collect before the popup closes pays nothing
};

}  // namespace game
