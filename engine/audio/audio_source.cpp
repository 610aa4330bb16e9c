/*
 * Turns play, stop and mute calls into calls on the current AudioDevice. Since the device has a
 * single music track, a source acts on it only while it has claimed the track and its own clip is
 * still the one there.
 */
#include "engine/audio/audio_source.h"

#include "engine/audio/audio_device.h"

namespace engine {

void AudioSource::Play() {
  if (!clip_ || clip_->empty()) return;
  AudioDevice& d = AudioDevice::Get();
  if (loop) {
    d.PlayMusic(clip_, true);
    d.SetMusicMuted(mute_);
    ownsMusic_ = true;
  } else {
    if (!mute_) d.PlayEffect(clip_, volume);
  }
}

void AudioSource::Stop() {
  AudioDevice& d = AudioDevice::Get();
  // ownsMusic_ stays set when another source replaces the track; comparing clips keeps this from
  // stopping a different one.
  if (ownsMusic_ && d.musicClip() == clip_) d.StopMusic();
  ownsMusic_ = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip) {
  if (!clip || clip->empty() || mute_) return;
  AudioDevice::Get().PlayEffect(clip, volume);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  AudioDevice& d = AudioDevice::Get();
  if (loop && ownsMusic_ && d.musicClip() == clip_) d.SetMusicMuted(mute);
}

bool AudioSource::isPlaying() const {
  const AudioDevice& d = AudioDevice::Get();
  return ownsMusic_ && clip_ && d.musicClip() == clip_ && d.musicPlaying();
}

double AudioSource::time() const { return isPlaying() ? AudioDevice::Get().musicPosition() : 0.0; }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
