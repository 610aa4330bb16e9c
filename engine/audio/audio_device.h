#pragma once
// Where sound goes: the SDL_mixer device on the desktop, or the silent device (headless, or
// no sound card). Both keep the same account of what plays — the music clip, its position
// and mute state, the effects still sounding — so tests can check it.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual const char* Name() const = 0;

  // Music: one track at a time; a new one replaces the old. Muting keeps it running.
  void PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop);
  void StopMusic();
  void SetMusicMuted(bool muted);
  bool musicMuted() const { return musicMuted_; }
  bool musicPlaying() const;
  const std::shared_ptr<AudioClip>& musicClip() const { return musicClip_; }
  // Seconds into the track (wrapped for a loop), also while muted.
  double musicPosition() const;

  // One-shot effects overlap freely; none is dropped for lack of a channel. None starts
  // while the sound is paused.
  void PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume = 1.0f);
  // Pauses the music and every sounding effect (the window is minimised), or resumes them.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Names of the effects still sounding.
  std::vector<std::string> ActiveEffects() const;

  // The current device: the silent one until a backend installs another.
  static AudioDevice& Get();
  static void Install(std::unique_ptr<AudioDevice> device);  // null: back to silent

 protected:
  virtual void DoPlayMusic(AudioClip& clip, bool loop) {}
  virtual void DoStopMusic() {}
  virtual void DoSetMusicMuted(bool muted) {}
  virtual void DoPlayEffect(AudioClip& clip, float volume) {}
  virtual void DoSetPaused(bool paused) {}

 private:
  struct Effect {
    std::string name;
    int64_t startMs;
    int64_t durationMs;
  };
  std::shared_ptr<AudioClip> musicClip_;
  bool musicLoop_ = false;
  bool musicMuted_ = false;
  bool paused_ = false;
  int64_t musicStartMs_ = 0;
  std::vector<Effect> effects_;
};

// Plays nothing; keeps the account on the engine clock.
class SilentAudioDevice : public AudioDevice {
 public:
  const char* Name() const override { return "silent"; }
};

// SDL_mixer: Mix_PlayMusic for the loop, Mix_PlayChannel on a growing channel pool for
// effects. Create() opens the device; null (one log line) when there is no sound device.
class MixerAudioDevice : public AudioDevice {
 public:
  static std::unique_ptr<AudioDevice> Create();
  ~MixerAudioDevice() override;
  const char* Name() const override { return "sdl_mixer"; }

 protected:
  void DoPlayMusic(AudioClip& clip, bool loop) override;
  void DoStopMusic() override;
  void DoSetMusicMuted(bool muted) override;
  void DoPlayEffect(AudioClip& clip, float volume) override;
  void DoSetPaused(bool paused) override;

 private:
  MixerAudioDevice() = default;
  int channels_ = 32;
  void* music_ = nullptr;  // Mix_Music*
  std::vector<uint8_t> musicWav_;
};

}  // namespace engine
