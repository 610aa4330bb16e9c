#pragma once
// The settings panel: sound and music switches, the account level and experience, and under
// the panel the language switch.
#include "game/screens/popup_base.h"

namespace game {

class SettingView : public Popup {
 public:
  const char* TypeName() const override { return "SettingView"; }

  // Each switch flips the saved setting and the sound manager at once.
  void FlipSound();
  void FlipMusic();
  // Chinese to English or back: saved, and the menu and this panel are built again at once in
  // the other language.
  void SwitchLanguage();

 protected:
  void Build(pexa::Image2D& root) override;

 private:
  void RefreshSoundButtons();

  engine::Ref<pexa::Image2D> soundBtn, musicBtn, langBtn;
};

}  // namespace game
