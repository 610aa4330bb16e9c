#pragma once
// The settings panel: sound and music switches, the account level and experience.
#include "game/screens/popup_base.h"

namespace game {

class SettingView : public Popup {
 public:
  const char* TypeName() const override { return "SettingView"; }

  // Each switch flips the saved setting and the sound manager at once.
  void FlipSound();
  void FlipMusic();

 protected:
  void Build(pexa::Image2D& root) override;

 private:
  void RefreshSoundButtons();

  engine::Ref<pexa::Image2D> soundBtn, musicBtn;
};

}  // namespace game
