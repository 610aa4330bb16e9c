#pragma once
// The run's information layer over the 3D scene: the stage progress, the wave text and the
// combo count. Life bars, hit numbers and signs of the run are added to its root, so they lie
// under the touch panel, the controls and every screen opened later.
#include <cstdint>

#include "framework/tween.h"
#include "game/screens/screen_base.h"

namespace game {

class GameView : public Screen {
 public:
  void Awake() override;
  void OnDestroy() override;
  const char* TypeName() const override { return "GameView"; }

  // After every hit the player deals: shows the combo count and restarts its pulse.
  void PlayerAtkShowDoubleHit();
  // The wave text of the run controller.
  void SetWaveText(const std::string& text, bool visible);

  engine::Ref<pexa::Text2D> doubleHitTxt;
  engine::Ref<pexa::Text2D> segProgressTxt;
  engine::Ref<pexa::Text2D> enemyWaveTxt;
  pexa::EaseDic doubleHitDic;

 protected:
  void Build(pexa::Image2D& root) override;
  void Refresh() override;

 private:
  void ComboStep(int32_t step);
};

}  // namespace game
