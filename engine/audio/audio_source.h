#pragma once
// An audio player on a scene object. A looping player is the music player: Play() starts
// its clip on the device's music track and `mute` silences it while it runs on. A one-shot
// player sends each PlayOneShot to the effect channels, so effects overlap.
#include <memory>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public ComponentT<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& o) : ComponentT(o), loop(o.loop), volume(o.volume), clip_(o.clip_), mute_(o.mute_) {}

  bool loop = false;
  float volume = 1.0f;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<AudioClip> clip) { clip_ = std::move(clip); }

  void Play();   // the clip: on the music track when looping, else as one effect
  void Stop();   // stops the music track if this player started it
  void PlayOneShot(const std::shared_ptr<AudioClip>& clip);

  bool mute() const { return mute_; }
  void SetMute(bool mute);
  // The music track plays this player's clip.
  bool isPlaying() const;
  double time() const;  // seconds into the clip while playing, else 0

  void OnDestroy() override;
  const char* TypeName() const override { return "AudioSource"; }

 private:
  std::shared_ptr<AudioClip> clip_;
  bool mute_ = false;
  bool ownsMusic_ = false;
};

}  // namespace engine
