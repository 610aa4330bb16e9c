/*
 * Checks generated audio at three levels: note names and recipes turned into samples, named clips
 * loaded and measured, and clips played through the real mixer. The sound tests judge measurable
 * properties such as length, peak and final sample, not exact waveforms, so a recipe can be
 * retuned within those bounds.
 */
#include "engine/audio/synth.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cstdlib>
#include <vector>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "tests/support/engine_fixture.h"

namespace {

// Returns the largest distance from zero, or 0 for a clip without samples. The work is done in int
// because the magnitude of -32768 does not fit in int16_t.
int Peak(const engine::AudioClip& c) {
  int p = 0;
  for (int16_t s : c.samples) p = std::max(p, std::abs(static_cast<int>(s)));
  return p;
}

TEST(SynthTest, EveryGameClipIsShortSoftAndAudible) {
  const char* effects[] = {"getCoin",        "mushroom",   "speedUp",   "enterCombat", "buff",     "ready",
                           "go",             "gameWin",    "winGetPrize", "fail",      "lightningStart",
                           "laserStart",     "laserStay",  "fireBall",  "fireWind",    "secondaryDart",
                           "shadowDart"};
  for (const char* name : effects) {
    SCOPED_TRACE(name);
    std::shared_ptr<engine::AudioClip> c = engine::LoadAudioClip(std::string("sound/") + name);
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->length(), 0.05);
    EXPECT_LT(c->length(), 3.5);  // result jingles are the longest
    EXPECT_GT(Peak(*c), 2000);               // audible
    // The limit works out to 19660, about 60% of full scale, which leaves headroom when effects
    // overlap.
    EXPECT_LT(Peak(*c), 32767 * 6 / 10);    // soft, never clipping
    EXPECT_LE(std::abs(c->samples.back()), 8) << "ends in silence, no click";
  }
  std::shared_ptr<engine::AudioClip> bgm = engine::LoadAudioClip("sound/bgm");
  ASSERT_NE(bgm, nullptr);
  EXPECT_GT(bgm->length(), 10.0);  // a tune, not a jingle
  EXPECT_LT(Peak(*bgm), 32767 * 6 / 10);
}

TEST(SynthTest, BadRecipesAreRefusedWithAReason) {
  struct Case {
    const char* json;
    const char* why;
  } cases[] = {
      {"not json", "JSON"},
      {"{}", "no voices"},
      {R"({"voices": [{"wave": "kazoo"}]})", "wave"},
      {R"({"tracks": [{"notes": "C5 H9"}]})", "note"},
      {R"({"tracks": [{"notes": "C5:0"}]})", "length"},
      {R"({"voices": [{"length": 1e9}]})", "range"},
  };
  for (const Case& c : cases) {
    // Clip and error are new for each case, so text left by an earlier failure cannot satisfy the
    // search for the reason.
    engine::AudioClip clip;
    std::string error;
    EXPECT_FALSE(engine::SynthesizeRecipe(c.json, &clip, &error)) << c.json;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.json << " -> " << error;
  }
}

TEST(SynthTest, NotesHaveTheirPitch) {
  EXPECT_NEAR(engine::NoteFrequency("A4"), 440.0, 1e-9);
  EXPECT_NEAR(engine::NoteFrequency("A5"), 880.0, 1e-9);
  EXPECT_NEAR(engine::NoteFrequency("C#5"), engine::NoteFrequency("Db5"), 1e-9);
  // C4 lies nine semitones below A4: 440 * 2^(-9/12) is about 261.6256.
  EXPECT_NEAR(engine::NoteFrequency("C4"), 261.6256, 1e-3);
  // Zero is the answer for a name that is not a note: an unknown letter, a missing octave, or an
  // octave of two digits.
  EXPECT_EQ(engine::NoteFrequency("H4"), 0);
  EXPECT_EQ(engine::NoteFrequency("C"), 0);
  EXPECT_EQ(engine::NoteFrequency("C44"), 0);
}

TEST(SynthTest, MissingClipLogsOnceAndGivesNothing) {
  std::vector<std::string> lines;
  engine::LogSink old = engine::SetLogSink([&](const std::string& l) { lines.push_back(l); });
  EXPECT_EQ(engine::LoadAudioClip("sound/noSuchClip"), nullptr);
  // Restored before the ASSERT below, which may leave the test early; the sink refers to the local
  // lines and must not outlive it.
  engine::SetLogSink(old);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("noSuchClip"), std::string::npos);
}

TEST(SynthTest, WavImageHasTheSamples) {
  engine::AudioClip c;
  c.samples = {0, 1000, -1000, 32767};
  std::vector<uint8_t> wav = engine::EncodeWav(c);
  // A 44-byte header, then four samples of two bytes each. The second sample starts at byte 46,
  // low byte first: 0xE8 + 0x03 * 256 = 232 + 768 = 1000.
  ASSERT_EQ(wav.size(), 44u + 8u);
  EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
  EXPECT_EQ(wav[44 + 2] | (wav[44 + 3] << 8), 1000);
}

// The real mixer on SDL's dummy driver: overlapping effects beyond the first channel pool
// are all played, none dropped.
class MixerDeviceTest : public testing_support::EngineFixture {};

TEST_F(MixerDeviceTest, ManyOverlappingEffectsAreNeverDropped) {
  // SDL reads this variable when audio is opened, so it must be set before Create; it is removed
  // right after so that later tests do not inherit it.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::unique_ptr<engine::AudioDevice> dev = engine::MixerAudioDevice::Create();
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_NE(dev, nullptr) << "SDL's dummy audio driver should always open";
  std::shared_ptr<engine::AudioClip> coin = engine::LoadAudioClip("sound/getCoin");
  ASSERT_NE(coin, nullptr);
  for (int i = 0; i < 70; ++i) dev->PlayEffect(coin);
  EXPECT_EQ(Mix_Playing(-1), 70);
  EXPECT_EQ(dev->ActiveEffects().size(), 70u);
  dev->PlayMusic(engine::LoadAudioClip("sound/bgm"), true);
  EXPECT_TRUE(Mix_PlayingMusic());
  dev->SetMusicMuted(true);
  // Passing -1 asks for the current volume without changing it.
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  EXPECT_TRUE(Mix_PlayingMusic()) << "muted music keeps running";
  dev.reset();
}

}  // namespace
