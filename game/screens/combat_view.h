#pragma once
// The level select: the chosen level's 3D backdrop, its name, the arrows that browse the
// levels, the lock over levels not yet reached, and the begin button that spends 5 stamina.
#include <cstdint>

#include "game/screens/screen_base.h"

namespace game {

class CombatView : public Screen {
 public:
  static constexpr int32_t kBeginPhy = 5;

  int32_t curLevel = 1;

  void Awake() override;
  const char* TypeName() const override { return "CombatView"; }

  // The arrows: browse one level down or up (locked levels too).
  void ChangeLevel(int32_t delta);
  // The begin button: 5 stamina and a run of the chosen level, or the stamina offer.
  void Begin();

 protected:
  void Build(pexa::Image2D& root) override;

 private:
  void RefreshLevelButtons();
  void RefreshLevelShow();
  bool IsLocked() const;

  engine::Ref<pexa::Image2D> levelMask, beginBtn, leftBtn, rightBtn, levelLockBtn;
  engine::Ref<pexa::Text2D> levelName;
  engine::Ref<engine::GameObject> levelObj;
};

}  // namespace game
