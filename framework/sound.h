#pragma once
// The sound manager: one looping music track and any number of overlapping effects, by
// name, through the two players the stage installs. Clips are loaded on first use from
// `soundPath` + name and cached by name; a name without a clip caches an empty clip and
// plays nothing, now and later.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"

namespace pexa {

class SoundMgr {
 public:
  using Clip = std::shared_ptr<engine::AudioClip>;

  static engine::Ref<engine::AudioSource> musicPlayer;  // set by Stage::InitAudio; loops
  static engine::Ref<engine::AudioSource> soundPlayer;  // set by Stage::InitAudio; one-shots
  static std::string soundPath;
  static std::string cdnSoundPath;
  static std::map<std::string, Clip> clipDic;  // null entries: names without a clip
  static bool _soundEnable;
  static bool _musicEnable;
  static std::string _btnClickSoundName;
  static bool _loadByCdn;

  // Plays the effect once, unless effects are switched off.
  static void PlaySound(const std::string& name);
  // Starts the looping track, unless music is off or that track already plays.
  static void PlayMusic(const std::string& name);
  static void PauseMusic();   // mutes; the track keeps running
  static void ResumeMusic();  // unmutes

  static bool soundEnable() { return _soundEnable; }
  static void SetSoundEnable(bool on);  // effects already playing go on
  static bool musicEnable() { return _musicEnable; }
  static void SetMusicEnable(bool on);  // then ResumeMusic or PauseMusic

  static void PlayBtnClickSound();
  static void SetBtnClickSoundName(const std::string& name);
  static void SetSoundPath(const std::string& path);
  static void SetCdnSoundPath(const std::string& path);
  static bool isLoadByCdn() { return _loadByCdn; }
  static void SetLoadByCdn(bool on);

  // Downloads cdnSoundPath + name + ".mp3". This build has no web client: the request fails
  // at once (one log line) and onComplete is never called.
  static void LoadCdnAudio(const std::string& name, std::function<void(const Clip&)> onComplete);

  // Defaults again (a fresh game in the same process); the players are forgotten.
  static void Reset();

 private:
  // The cached clip, loading it on first use; null when the name has no clip.
  static Clip GetClip(const std::string& name, bool* pending);
};

}  // namespace pexa
