/*
 * Builds the settings panel and applies its switches. Build lays out the pictures once; afterwards
 * a sound or music tap changes the stored flag, passes it to the sound manager, saves, and has
 * RefreshSoundButtons redraw both buttons from storage. The language switch swaps no pictures: it
 * saves the choice, then replaces the menu and this panel.
 */
#include "game/screens/setting_view.h"

#include <string>

#include "framework/sound.h"
#include "framework/storage.h"
#include "game/screens/main_view.h"
#include "game/screens/screen_kit.h"
#include "game/progression/all_global.h"
#include "game/common/text_table.h"
#include "game/progression/lang_choice.h"
#include "game/screens/screen_flow.h"
#include "framework/stage.h"

namespace game {

void SettingView::Build(pexa::Image2D& root) {
  // The click handlers hold a ref and not `this`, so a click arriving after the panel is gone does
  // nothing.
  engine::Ref<SettingView> self(this);
  // A tap anywhere but on a switch closes the panel.
  CloseOnTap();
  pexa::Image2D* zone = Img(&root, "settingView/zone", StageCentre());
  soundBtn = Btn(zone, "settingView/sound1", TopLeft(26, 191), [self] {
    if (SettingView* v = self.Get()) v->FlipSound();
  });
  musicBtn = Btn(zone, "settingView/music1", TopLeft(238, 191), [self] {
    if (SettingView* v = self.Get()) v->FlipMusic();
  });
  Btn(zone, "settingView/exitBtn", TopLeft(396, 9), [self] {
    if (SettingView* v = self.Get()) v->Close();
  });
  const bool en = TextTable::Current() == Lang::En;
  langBtn = Btn(&root, en ? "settingView/langEn" : "settingView/langZh", Top(zone->x(), zone->y() + zone->height() / 2 + 24),
                [self] {
                  if (SettingView* v = self.Get()) v->SwitchLanguage();
                });
  pexa::Image2D* progress = Img(zone, "settingView/progress", TopLeft(134, 107));
  pexa::Image2D* bar = Img(progress, "settingView/bar", Left(0, progress->height() / 2));
  // Centres the full bar in its frame: a bar of 280 in a frame of 300 starts at 10. It hangs by
  // its left edge, so at a fraction of 0.5 that edge stays at 10 and the bar covers 140.
  bar->x((progress->width() - bar->width()) / 2);
  bar->scaleX(MainView::ExpFraction());
  pexa::Image2D* star = Img(zone, "settingView/levelStar", TopLeft(77, 88));
  Txt(star, TextStyle::NumberBold().Outline(2, "#b8561d"), std::to_string(allGlobal::storage.playerLevel), CentreOf(star));
  // The buttons were made with their "on" pictures; this sets them to what is stored.
  RefreshSoundButtons();
}

void SettingView::RefreshSoundButtons() {
  SetPicture(soundBtn.Get(), allGlobal::storage.soundEnable ? "settingView/sound1" : "settingView/sound0");
  SetPicture(musicBtn.Get(), allGlobal::storage.musicEnable ? "settingView/music1" : "settingView/music0");
}

void SettingView::FlipSound() {
  StorageBase& s = allGlobal::storage;
  s.soundEnable = !s.soundEnable;
  pexa::SoundMgr::SetSoundEnable(s.soundEnable);
  pexa::StorageMgr::Save();
  RefreshSoundButtons();
}

void SettingView::SwitchLanguage() {
  const Lang next = TextTable::Current() == Lang::En ? Lang::Zh : Lang::En;
  // The choice must be made before the menu is rebuilt, since the new screens take their texts in
  // the current language.
  LangChoice::Choose(allGlobal::storage, next);
  pexa::StorageMgr::Save();
  // Every text on show was written in the old language: the menu is built again under a new
  // panel, as the settings button opens it.
  if (ScreenFlow* flow = ScreenFlow::Get()) flow->EnterMainView();
  Close();
  // Added after the menu so that it lies over it. No member is touched after Close, which may end
  // this object.
  pexa::Stage::AddViewCom<SettingView>();
}

void SettingView::FlipMusic() {
  StorageBase& s = allGlobal::storage;
  s.musicEnable = !s.musicEnable;
  pexa::SoundMgr::SetMusicEnable(s.musicEnable);
  pexa::StorageMgr::Save();
  RefreshSoundButtons();
}

}  // namespace game
