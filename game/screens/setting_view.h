#pragma once
// The settings panel: sound and music switches, the account level and experience.
#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

class SettingView : public pexa::ScBase2D {
 public:
  void Start() override;
  const char* TypeName() const override { return "SettingView"; }

  // Each switch flips the saved setting and the sound manager at once.
  void FlipSound();
  void FlipMusic();

 private:
  void Close();
  void FreshBtns();

  engine::Ref<pexa::Image2D> soundBtn, musicBtn;
};

}  // namespace game
