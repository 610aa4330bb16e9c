#pragma once
// A sound in memory: mono 16-bit samples, synthesised from a recipe at load. The device may
// attach its own converted copy (`native`) the first time it plays the clip.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AudioClip {
  static constexpr int kSampleRate = 44100;

  std::string name;
  int sampleRate = kSampleRate;
  std::vector<int16_t> samples;
  std::shared_ptr<void> native;  // owned by the audio device that made it

  double length() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
  bool empty() const { return samples.empty(); }
};

// The clip of assets/<path>.json ("sound/getCoin"), synthesised from its recipe. A missing
// or bad recipe logs one line and gives null.
std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path);

// A WAV file image of the clip (RIFF, PCM 16-bit mono), for players that load from memory.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);

}  // namespace engine
