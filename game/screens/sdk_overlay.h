#pragma once
// The on-screen part of the publishing services: a layer beside the stage's root node, so it
// is drawn above every screen and outlives the clearing of the stage. It carries the exit
// question, tips, and the demo provider's video, interstitial and banner.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"
#include "game/services/demo_ad_provider.h"

namespace game {

class SdkOverlay {
 public:
  static constexpr int kTipsMs = 1500;

  // Creates the layer on the canvas object (after Stage::SetStage) and hooks it into sdk.
  static void Install(engine::GameObject* stageObj);
  static pexa::Image2D* layer();

  // A popup asking "确定退出游戏吗？"; `answer(true)` on confirm. One at a time.
  static void AskExit(std::function<void(bool)> answer);
  static bool exitAsked();
  // A red, bold, size-30 text centred on the stage for 1500 ms.
  static void ShowTips(const std::string& str);

  // The drawing of the demo provider's overlays.
  static std::unique_ptr<DemoAdView> MakeDemoView(DemoAdProvider& provider);

  static void Reset();
};

}  // namespace game
