#pragma once
// The idle reward popup: the time away, the hourly rates, the pile of coins, experience and
// scrolls, a collect button and a quick reward for a rewarded video.
#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"
#include "game/progression/prop_type.h"

namespace game {

class HangUpView : public pexa::ScBase2D {
 public:
  static constexpr float kTileHeight = 100;
  static constexpr int kTilesPerRow = 4;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "HangUpView"; }

  // The collect button: the pile as it is now goes to the reward popup; the clock restarts.
  void Collect();
  // The video button: the quick reward once the video was watched.
  void QuickReward();

 private:
  void Build();
  void AddTile(pexa::Sprite2D* zone, int index, const char* icon, const std::string& amount);
  void Close();

  engine::Ref<pexa::Text2D> hangUpTimeTxt;
  bool collected_ = false;  // a second press of collect before the popup closes pays nothing
};

}  // namespace game
