/*
 * Plays music and effects by clip name through two shared players, with all state static. Both
 * play calls check their enable flag first, so a switched-off call loads nothing, and then ask
 * GetClip. A cached entry is used at once; otherwise the clip comes from soundPath or, with
 * _loadByCdn on, the name goes to LoadCdnAudio with a callback that stores and plays the result.
 */
#include "framework/sound.h"

#include "engine/core/log.h"

namespace pexa {

engine::Ref<engine::AudioSource> SoundMgr::musicPlayer;
engine::Ref<engine::AudioSource> SoundMgr::soundPlayer;
std::string SoundMgr::soundPath = "sound/";
std::string SoundMgr::cdnSoundPath = "https://cdn.kivaro.invalid/sound/";
std::map<std::string, SoundMgr::Clip> SoundMgr::clipDic;
bool SoundMgr::_soundEnable = true;
bool SoundMgr::_musicEnable = true;
std::string SoundMgr::_btnClickSoundName;
bool SoundMgr::_loadByCdn = false;

// A null result has two meanings: with pending true the name still needs a download, with pending
// false it has no clip. The cache comes before _loadByCdn, so cached names, even empty ones, skip
// the download.
SoundMgr::Clip SoundMgr::GetClip(const std::string& name, bool* pending) {
  *pending = false;
  auto it = clipDic.find(name);
  if (it != clipDic.end()) return it->second;
  if (_loadByCdn) {
    *pending = true;
    return nullptr;
  }
  Clip clip = engine::LoadAudioClip(soundPath + name);
  if (clip) clip->name = name;
  clipDic[name] = clip;  // an empty entry: the name is never looked up again
  return clip;
}

void SoundMgr::PlaySound(const std::string& name) {
  if (!_soundEnable) return;
  bool pending = false;
  Clip clip = GetClip(name, &pending);
  if (pending) {
    LoadCdnAudio(name, [name](const Clip& c) {
      clipDic[name] = c;
      if (engine::AudioSource* p = soundPlayer.Get()) p->PlayOneShot(c);
    });
    return;
  }
  if (engine::AudioSource* p = soundPlayer.Get()) p->PlayOneShot(clip);
}

void SoundMgr::PlayMusic(const std::string& name) {
  if (!_musicEnable) return;
  engine::AudioSource* p = musicPlayer.Get();
  // Relies on GetClip having stamped the requested name on the clip; repeating the current track
  // does not restart it.
  if (p && p->isPlaying() && p->clip() && p->clip()->name == name) return;
  // Fetches the player afresh, since a download callback may run after p has gone. A null clip
  // returns before SetClip and leaves the current track alone.
  auto start = [name](const Clip& clip) {
    engine::AudioSource* player = musicPlayer.Get();
    if (!player || !clip) return;
    player->SetClip(clip);
    player->loop = true;
    player->Play();
  };
  bool pending = false;
  Clip clip = GetClip(name, &pending);
  if (pending) {
    LoadCdnAudio(name, [name, start](const Clip& c) {
      clipDic[name] = c;
      start(c);
    });
    return;
  }
  start(clip);
}

void SoundMgr::PauseMusic() {
  if (engine::AudioSource* p = musicPlayer.Get()) p->SetMute(true);
}

void SoundMgr::ResumeMusic() {
  if (engine::AudioSource* p = musicPlayer.Get()) p->SetMute(false);
}

void SoundMgr::SetSoundEnable(bool on) { _soundEnable = on; }

// A PlayMusic call made while music is off is dropped, so switching on only unmutes the track the
// player already has.
void SoundMgr::SetMusicEnable(bool on) {
  _musicEnable = on;
  if (on)
    ResumeMusic();
  else
    PauseMusic();
}

void SoundMgr::PlayBtnClickSound() {
  if (!_btnClickSoundName.empty()) PlaySound(_btnClickSoundName);
}

void SoundMgr::SetBtnClickSoundName(const std::string& name) { _btnClickSoundName = name; }
void SoundMgr::SetSoundPath(const std::string& path) { soundPath = path; }
void SoundMgr::SetCdnSoundPath(const std::string& path) { cdnSoundPath = path; }
void SoundMgr::SetLoadByCdn(bool on) { _loadByCdn = on; }

void SoundMgr::LoadCdnAudio(const std::string& name, std::function<void(const Clip&)> onComplete) {
  // No web client in this build: the request fails, and a failed request does nothing else.
  (void)onComplete;
  engine::Log("sound: cannot download '" + cdnSoundPath + name + ".mp3' (no web client in this build)");
}

void SoundMgr::Reset() {
  musicPlayer.Reset();
  soundPlayer.Reset();
  soundPath = "sound/";
  cdnSoundPath = "https://cdn.kivaro.invalid/sound/";
  clipDic.clear();
  _soundEnable = true;
  _musicEnable = true;
  _btnClickSoundName.clear();
  _loadByCdn = false;
}

}  // namespace pexa
