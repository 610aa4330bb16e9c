/*
 * Keeps the account of music and effects in the base class and passes changes on to the Do hooks,
 * which a backend overrides to make sound. Nothing ticks: a start time is stored, and position or
 * end is worked out from the engine's unscaled time when asked. One static slot holds the current
 * device.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"

namespace engine {
namespace {
// Audio time follows the frames the engine ran (real or virtual), so a test that runs
// frames sees the music move on, and moving the wall clock does not.
int64_t NowMs() {
  Engine* e = Engine::TryGet();
  return e ? static_cast<int64_t>(std::llround(e->unscaledTime() * 1000.0)) : 0;
}

std::unique_ptr<AudioDevice>& Current() {
  static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
  return device;
}
}  // namespace

AudioDevice& AudioDevice::Get() { return *Current(); }

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
  if (!device) device = std::make_unique<SilentAudioDevice>();
  // The old device is destroyed here with its account, so a reference kept from Get() dangles
  // after this.
  Current() = std::move(device);
}

void AudioDevice::PlayMusic(const std::shared_ptr<AudioClip>& clip, bool loop) {
  if (!clip || clip->empty()) return;
  StopMusic();
  musicClip_ = clip;
  musicLoop_ = loop;
  musicStartMs_ = NowMs();
  DoPlayMusic(*clip, loop);
  // The mute and pause flags outlive a track, so the backend is told again once the new one has
  // started.
  DoSetMusicMuted(musicMuted_);
  if (paused_) DoSetPaused(true);
}

void AudioDevice::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  DoSetPaused(paused);
}

void AudioDevice::StopMusic() {
  if (!musicClip_) return;
  DoStopMusic();
  musicClip_.reset();
}

void AudioDevice::SetMusicMuted(bool muted) {
  musicMuted_ = muted;
  if (musicClip_) DoSetMusicMuted(muted);
}

bool AudioDevice::musicPlaying() const {
  if (!musicClip_) return false;
  return musicLoop_ || NowMs() - musicStartMs_ < static_cast<int64_t>(musicClip_->length() * 1000.0);
}

double AudioDevice::musicPosition() const {
  if (!musicPlaying()) return 0.0;
  double t = std::max<int64_t>(0, NowMs() - musicStartMs_) / 1000.0;
  double len = musicClip_->length();
  // 2.5 s into a 2 s loop gives 0.5. The length test avoids fmod by zero.
  return (musicLoop_ && len > 0) ? std::fmod(t, len) : t;
}

void AudioDevice::PlayEffect(const std::shared_ptr<AudioClip>& clip, float volume) {
  if (!clip || clip->empty() || paused_) return;
  int64_t now = NowMs();
  effects_.erase(std::remove_if(effects_.begin(), effects_.end(),
                                [now](const Effect& e) { return now - e.startMs >= e.durationMs; }),
                 effects_.end());
  // At least 1 ms: ten samples last 0.23 ms, which rounds to 0 and would never count as sounding.
  effects_.push_back(Effect{clip->name, now, std::max<int64_t>(1, std::llround(clip->length() * 1000.0))});
  DoPlayEffect(*clip, volume);
}

std::vector<std::string> AudioDevice::ActiveEffects() const {
  std::vector<std::string> out;
  int64_t now = NowMs();
  for (const Effect& e : effects_)
    if (now - e.startMs < e.durationMs && now >= e.startMs) out.push_back(e.name);
  return out;
}

}  // namespace engine
