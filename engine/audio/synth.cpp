/*
 * Builds 16-bit clips from JSON recipes and packs them as WAV images. A recipe's voices and track
 * notes all become Voice records with times in seconds; the latest end sets the buffer size, each
 * audible voice is added into one float mix, and the mix is then soft-clipped and scaled to
 * integers. LoadAudioClip wraps this with file reading, logging and naming.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {
constexpr double kPi = 3.14159265358979323846;
constexpr double kMaxSeconds = 60.0;  // a recipe can never ask for an absurd buffer

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// Times are in seconds, freq and lowpass in hertz, vibratoDepth in cents. Zero in to, lowpass or
// vibrato switches that feature off.
struct Voice {
  Wave wave = Wave::Sine;
  double freq = 440, to = 0;
  double start = 0, length = 0.1;
  double attack = 0.005, decay = 0.0, sustain = 1.0, release = 0.03;
  double gain = 0.5, duty = 0.5, lowpass = 0, vibrato = 0, vibratoDepth = 0;
};

bool ParseWave(const std::string& s, Wave* w) {
  static const std::pair<const char*, Wave> names[] = {
      {"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw},
      {"noise", Wave::Noise}};
  for (auto& [n, v] : names)
    if (s == n) {
      *w = v;
      return true;
    }
  return false;
}

// A value of the wrong type counts as absent and yields the default, not an error.
double Num(const nlohmann::json& j, const char* key, double def) {
  auto it = j.find(key);
  return (it != j.end() && it->is_number()) ? it->get<double>() : def;
}

// Reads the settings that voices and tracks share; pitch and timing are left to the caller.
// Numbers out of range are clamped, and only a bad wave name fails.
bool ReadVoiceShape(const nlohmann::json& j, Voice* v, std::string* error) {
  if (auto it = j.find("wave"); it != j.end()) {
    if (!it->is_string() || !ParseWave(it->get<std::string>(), &v->wave)) {
      *error = "unknown wave";
      return false;
    }
  }
  v->attack = std::max(0.0, Num(j, "attack", v->attack));
  v->decay = std::max(0.0, Num(j, "decay", v->decay));
  v->sustain = std::clamp(Num(j, "sustain", v->sustain), 0.0, 1.0);
  v->release = std::max(0.0, Num(j, "release", v->release));
  v->gain = std::clamp(Num(j, "gain", v->gain), 0.0, 1.0);
  v->duty = std::clamp(Num(j, "duty", v->duty), 0.05, 0.95);
  v->lowpass = std::max(0.0, Num(j, "lowpass", v->lowpass));
  v->vibrato = std::max(0.0, Num(j, "vibrato", v->vibrato));
  v->vibratoDepth = std::max(0.0, Num(j, "vibratoDepth", v->vibratoDepth));
  return true;
}

// Level at t seconds into the voice. With attack 0.01, decay 0.05 and sustain 0.6, t = 0.035 is
// halfway through the decay and gives 0.8. Without a decay the level holds at 1, whatever sustain
// says.
double Envelope(const Voice& v, double t) {
  if (t < 0 || t >= v.length) return 0;
  double a = 1.0;
  if (v.attack > 0 && t < v.attack) {
    a = t / v.attack;
  } else if (v.decay > 0 && t < v.attack + v.decay) {
    a = 1.0 - (1.0 - v.sustain) * (t - v.attack) / v.decay;
  } else {
    a = v.decay > 0 ? v.sustain : 1.0;
  }
  double left = v.length - t;
  // Release scales the level reached so far, so a short voice can fade out while still in its
  // attack.
  if (v.release > 0 && left < v.release) a *= left / v.release;
  return a;
}

// Adds one voice into the mix buffer.
void Render(const Voice& v, int rate, std::vector<float>& mix, uint32_t& noiseState) {
  int64_t first = static_cast<int64_t>(v.start * rate);
  int64_t count = static_cast<int64_t>(v.length * rate);
  double phase = 0, lp = 0;
  // Coefficient of a one-pole low-pass: 1000 Hz at 44100 gives about 0.13, and 1 lets the sample
  // through unchanged.
  double lpAlpha = v.lowpass > 0 ? 1.0 - std::exp(-2.0 * kPi * v.lowpass / rate) : 1.0;
  for (int64_t i = 0; i < count; ++i) {
    int64_t k = first + i;
    // A track may start before zero, and rounding may run past the end, so samples outside the
    // buffer are dropped.
    if (k < 0 || k >= static_cast<int64_t>(mix.size())) continue;
    double t = static_cast<double>(i) / rate;
    double f = v.freq;
    // The sweep is exponential, so pitch moves evenly to the ear: 880 to 1320 passes about 1078 at
    // the midpoint.
    if (v.to > 0 && v.freq > 0) f = v.freq * std::pow(v.to / v.freq, t / v.length);
    // 1200 cents make an octave, so a depth of 100 swings a semitone each way.
    if (v.vibrato > 0) f *= std::pow(2.0, v.vibratoDepth / 1200.0 * std::sin(2 * kPi * v.vibrato * t));
    // Phase is accumulated because the frequency can change with every sample; computing it from f
    // * t would make it jump. It is kept in 0 to 1, as the wave shapes below expect.
    phase += f / rate;
    phase -= std::floor(phase);
    double s = 0;
    switch (v.wave) {
      case Wave::Sine: s = std::sin(2 * kPi * phase); break;
      case Wave::Square: s = phase < v.duty ? 0.8 : -0.8; break;
      case Wave::Triangle: s = 4.0 * std::abs(phase - 0.5) - 1.0; break;
      case Wave::Saw: s = (2.0 * phase - 1.0) * 0.8; break;
      case Wave::Noise:
        // Unsigned overflow wraps by design. The upper 24 bits are then mapped to the range from
        // -1 up to, but not including, 1.
        noiseState = noiseState * 1664525u + 1013904223u;
        s = static_cast<double>(noiseState >> 8) / static_cast<double>(1u << 24) * 2.0 - 1.0;
        break;
    }
    lp += lpAlpha * (s - lp);
    mix[k] += static_cast<float>(lp * Envelope(v, t) * v.gain);
  }
}
}  // namespace

// Accepts a letter in either case, an optional # or b, and exactly one octave digit; anything else
// gives 0.
double NoteFrequency(const std::string& note) {
  if (note.size() < 2) return 0;
  static const int semis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char c = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (c < 'A' || c > 'G') return 0;
  int semi = semis[c - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    ++semi;
    ++i;
  } else if (note[i] == 'b') {
    --semi;
    ++i;
  }
  if (i >= note.size() || !std::isdigit(static_cast<unsigned char>(note[i])) || i + 1 != note.size()) return 0;
  int octave = note[i] - '0';
  // A4 is 5 * 12 + 9 = 69, the 440 Hz reference. Accidentals may cross the octave: Cb4 gives 59,
  // the same as B3.
  int midi = (octave + 1) * 12 + semi;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

bool SynthesizeRecipe(const std::string& text, AudioClip* out, std::string* error) {
  std::string localError;
  if (!error) error = &localError;
  // With exceptions turned off, a syntax error comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    *error = "not a JSON object";
    return false;
  }
  std::vector<Voice> voices;
  if (auto it = j.find("voices"); it != j.end() && it->is_array()) {
    for (const auto& vj : *it) {
      if (!vj.is_object()) continue;
      Voice v;
      if (!ReadVoiceShape(vj, &v, error)) return false;
      v.freq = Num(vj, "freq", v.freq);
      v.to = Num(vj, "to", 0);
      v.start = std::max(0.0, Num(vj, "start", 0));
      v.length = std::max(0.0, Num(vj, "length", v.length));
      voices.push_back(v);
    }
  }
  // Seconds per beat, 0.5 at the default tempo. The clamp also rules out division by zero.
  double beat = 60.0 / std::clamp(Num(j, "tempo", 120), 20.0, 400.0);
  if (auto it = j.find("tracks"); it != j.end() && it->is_array()) {
    for (const auto& tj : *it) {
      if (!tj.is_object()) continue;
      Voice shape;
      shape.release = 0.05;
      if (!ReadVoiceShape(tj, &shape, error)) return false;
      std::string notes = tj.value("notes", std::string());
      std::istringstream ss(notes);
      std::string tok;
      double at = Num(tj, "start", 0) * beat;
      while (ss >> tok) {
        if (tok == "|") continue;
        double beats = 1;
        size_t colon = tok.find(':');
        if (colon != std::string::npos) {
          // Text that is not a number reads as 0, and the negated test below rejects that along
          // with NaN.
          beats = std::atof(tok.c_str() + colon + 1);
          tok = tok.substr(0, colon);
          if (!(beats > 0)) {
            *error = "bad note length in '" + notes + "'";
            return false;
          }
        }
        if (tok != "r" && tok != "-") {
          double f = NoteFrequency(tok);
          if (f <= 0) {
            *error = "bad note '" + tok + "'";
            return false;
          }
          Voice v = shape;
          v.freq = f;
          v.start = at;
          // The note sounds for 90% of its slot by default, while the cursor moves on by the whole
          // slot. At tempo 120, "C5:2" sounds for 0.9 s and the next note starts after 1 s.
          v.length = beats * beat * Num(tj, "legato", 0.9);
          voices.push_back(v);
        }
        at += beats * beat;
      }
      // A loop lasts whole tracks, rests included.
      if (!voices.empty() || at > 0) {
        // This voice only pushes the end of the clip out to the cursor. Without it, a single
        // one-beat note at tempo 120 would end at 0.45 s instead of 0.5 and a loop would come
        // round early. Its zero gain keeps it out of rendering.
        Voice silent;
        silent.gain = 0;
        silent.start = 0;
        silent.length = at;
        voices.push_back(silent);
      }
    }
  }
  if (voices.empty()) {
    *error = "no voices or tracks";
    return false;
  }
  double end = 0;
  for (const Voice& v : voices) end = std::max(end, v.start + v.length);
  if (end <= 0 || end > kMaxSeconds) {
    *error = "length out of range";
    return false;
  }
  const int rate = AudioClip::kSampleRate;
  std::vector<float> mix(static_cast<size_t>(std::ceil(end * rate)), 0.0f);
  // The fixed seed makes a recipe give the same noise on each load; the state runs on from voice
  // to voice, so two noise voices differ.
  uint32_t noise = 0x9e3779b9u;
  for (const Voice& v : voices)
    if (v.gain > 0) Render(v, rate, mix, noise);
  double volume = std::clamp(Num(j, "volume", 0.5), 0.0, 1.0);
  out->sampleRate = rate;
  out->samples.resize(mix.size());
  for (size_t i = 0; i < mix.size(); ++i) {
    // Soft clipping keeps loud chords round instead of cracking.
    double s = std::tanh(mix[i] * 1.2) * volume;
    out->samples[i] = static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767.0));
  }
  return true;
}

std::shared_ptr<AudioClip> LoadAudioClip(const std::string& path) {
  std::string file = std::string(KIVARO_ASSET_DIR) + "/" + path + ".json";
  std::ifstream in(file);
  if (!in) {
    Log("audio: no clip '" + path + "'");
    return nullptr;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  auto clip = std::make_shared<AudioClip>();
  std::string error;
  if (!SynthesizeRecipe(ss.str(), clip.get(), &error)) {
    Log("audio: " + file + ": " + error);
    return nullptr;
  }
  size_t slash = path.rfind('/');
  // The name is the last part of the path: "sound/getCoin" gives "getCoin".
  clip->name = slash == std::string::npos ? path : path.substr(slash + 1);
  return clip;
}

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
  std::vector<uint8_t> out;
  // WAV is little-endian, so bytes are written low first whatever the host's order.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
  };
  uint32_t dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36.
  u32(36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<uint32_t>(clip.sampleRate));
  // Bytes per second, with two bytes to each mono sample.
  u32(static_cast<uint32_t>(clip.sampleRate * 2));
  u16(2);
  u16(16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  u32(dataBytes);
  for (int16_t s : clip.samples) u16(static_cast<uint16_t>(s));
  return out;
}

}  // namespace engine
