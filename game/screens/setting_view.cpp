#include "game/screens/setting_view.h"

#include <string>

#include "framework/sound.h"
#include "framework/stage.h"
#include "framework/storage.h"
#include "game/screens/main_view.h"
#include "game/screens/menu_kit_standin.h"
#include "game/shell/all_global.h"

namespace game {

using namespace menu_kit;

namespace {
const TextStyle kLevelStyle{30, "#FFFFFF", 2, "#8a4a12", true};
}

void SettingView::Start() {
  pexa::Image2D* root = pr();
  if (!root) return;
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  engine::Ref<SettingView> self(this);
  auto close = [self] {
    if (SettingView* v = self.Get()) v->Close();
  };
  // A tap anywhere but on a switch closes the panel.
  root->on(pexa::Event::click, close);
  pexa::Stage::SetImgBasePath("mainView/");
  pexa::Image2D* mask = Img(root, "mask", {0, 0});
  mask->width(w);
  mask->height(h);

  pexa::Stage::SetImgBasePath("settingView/");
  pexa::Image2D* zone = Img(root, "zone", Centre(w / 2, h / 2));
  soundBtn = Btn(zone, "sound1", {26, 191}, [self] {
    if (SettingView* v = self.Get()) v->FlipSound();
  }, "soundBtn");
  musicBtn = Btn(zone, "music1", {238, 191}, [self] {
    if (SettingView* v = self.Get()) v->FlipMusic();
  }, "musicBtn");
  Btn(zone, "exitBtn", {396, 9}, close);
  pexa::Image2D* progress = Img(zone, "progress", {134, 107});
  pexa::Image2D* bar = Img(progress, "bar", {0, 0});
  bar->pivot(0, 0.5f);
  bar->pos((progress->width() - bar->width()) / 2, progress->height() / 2);
  bar->scaleX(MainView::ExpFraction());
  pexa::Image2D* star = Img(zone, "levelStar", {77, 88});
  Txt(star, kLevelStyle, std::to_string(allGlobal::storage.playerLevel), Centre(star->width() / 2, star->height() / 2));
  FreshBtns();
}

void SettingView::FreshBtns() {
  pexa::Stage::SetImgBasePath("settingView/");
  if (pexa::Image2D* b = soundBtn.Get()) b->loadImage(allGlobal::storage.soundEnable ? "sound1" : "sound0");
  if (pexa::Image2D* b = musicBtn.Get()) b->loadImage(allGlobal::storage.musicEnable ? "music1" : "music0");
}

void SettingView::FlipSound() {
  StorageBase& s = allGlobal::storage;
  s.soundEnable = !s.soundEnable;
  pexa::SoundMgr::SetSoundEnable(s.soundEnable);
  pexa::StorageMgr::Save();
  FreshBtns();
}

void SettingView::FlipMusic() {
  StorageBase& s = allGlobal::storage;
  s.musicEnable = !s.musicEnable;
  pexa::SoundMgr::SetMusicEnable(s.musicEnable);
  pexa::StorageMgr::Save();
  FreshBtns();
}

void SettingView::Close() {
  if (pexa::Image2D* root = pr()) root->Destroy();
}

}  // namespace game
