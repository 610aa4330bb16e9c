/*
 * Drives SoundMgr and reads the outcome from the audio device: which music clip is set, where it
 * stands, whether it is muted and which effects are running. SoundMgr keeps its players, clip
 * cache and settings in static state, so the fixture resets it and supplies two players on a Stage
 * object before each test. Tests advance playback with Frames and then compare positions or effect
 * counts.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "framework/sound.h"
#include "tests/support/engine_fixture.h"

namespace {
using pexa::SoundMgr;

class SoundMgrTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::AudioDevice::Install(nullptr);
    SoundMgr::Reset();
    // As the stage installs them: a looping music player and an effect player.
    engine::GameObject* stage = engine::GameObject::Create("Stage");
    engine::AudioSource* music = stage->AddComponent<engine::AudioSource>();
    music->loop = true;
    SoundMgr::musicPlayer = music;
    SoundMgr::soundPlayer = stage->AddComponent<engine::AudioSource>();
  }
  void TearDown() override {
    SoundMgr::Reset();
    engine::AudioDevice::Install(nullptr);
    EngineFixture::TearDown();
  }
  engine::AudioDevice& dev() { return engine::AudioDevice::Get(); }
  // Turns a missing clip into an empty name, so tests can compare without a null check.
  std::string MusicName() { return dev().musicClip() ? dev().musicClip()->name : ""; }
};

TEST_F(SoundMgrTest, MusicSwitchedOffAndOnResumesWhereItIs) {
  SoundMgr::PlayMusic("bgm");
  ASSERT_EQ(MusicName(), "bgm");
  // 50 frames make one second, so the 0.05 s tolerance is two and a half frames.
  Frames(50);  // 1 s
  double before = dev().musicPosition();
  EXPECT_NEAR(before, 1.0, 0.05);
  SoundMgr::SetMusicEnable(false);
  EXPECT_TRUE(dev().musicMuted());
  Frames(50);
  EXPECT_EQ(MusicName(), "bgm") << "muted, not stopped";
  SoundMgr::SetMusicEnable(true);
  EXPECT_FALSE(dev().musicMuted());
  // 50 more frames ran while muted, giving 1 s + 1 s. Pausing would leave the position at 1, and a
  // restart would put it near 0.
  EXPECT_NEAR(dev().musicPosition(), 2.0, 0.05) << "it kept running while muted";
  // Returning to the menu asks for the same track: it is not restarted.
  SoundMgr::PlayMusic("bgm");
  EXPECT_NEAR(dev().musicPosition(), 2.0, 0.05);
}

TEST_F(SoundMgrTest, MusicOffAtStartNeverStartsUntilAskedAgain) {
  SoundMgr::SetMusicEnable(false);
  // A request made while music is off is dropped, not remembered. That is why switching on starts
  // nothing and the track has to be asked for again.
  SoundMgr::PlayMusic("bgm");
  EXPECT_EQ(dev().musicClip(), nullptr);
  EXPECT_EQ(SoundMgr::clipDic.count("bgm"), 0u) << "nothing is loaded";
  SoundMgr::SetMusicEnable(true);
  EXPECT_EQ(dev().musicClip(), nullptr) << "switching on only unmutes";
  SoundMgr::PlayMusic("bgm");
  EXPECT_EQ(MusicName(), "bgm");
  EXPECT_FALSE(dev().musicMuted());
}

TEST_F(SoundMgrTest, EffectsOverlapAndSwitchingOffDoesNotCutThem) {
  SoundMgr::PlaySound("fireBall");
  SoundMgr::PlaySound("getCoin");
  SoundMgr::PlaySound("getCoin");
  // One fireBall and two getCoin: a clip already playing is neither restarted nor skipped, but
  // gets a second voice.
  EXPECT_EQ(dev().ActiveEffects().size(), 3u);
  SoundMgr::SetSoundEnable(false);
  EXPECT_EQ(dev().ActiveEffects().size(), 3u);
  SoundMgr::PlaySound("getCoin");
  EXPECT_EQ(dev().ActiveEffects().size(), 3u) << "no new effect while off";
  Frames(50);
  EXPECT_TRUE(dev().ActiveEffects().empty()) << "short effects end by themselves";
}

TEST_F(SoundMgrTest, UnknownClipIsCachedEmptyAndLoggedOnce) {
  std::vector<std::string> lines;
  // The sink writes to a local vector, so the old sink must be back before this test returns.
  engine::LogSink old = engine::SetLogSink([&](const std::string& l) { lines.push_back(l); });
  SoundMgr::PlaySound("noSuchSound");
  SoundMgr::PlaySound("noSuchSound");
  SoundMgr::PlayMusic("noSuchSound");
  engine::SetLogSink(old);
  // Three requests, for effects and music alike, give one line: the first failure stores a null
  // clip, and later requests find that entry.
  EXPECT_EQ(lines.size(), 1u);
  // The count has to be checked before the lookup, since operator[] would itself insert a null
  // entry for a missing key.
  ASSERT_EQ(SoundMgr::clipDic.count("noSuchSound"), 1u);
  EXPECT_EQ(SoundMgr::clipDic["noSuchSound"], nullptr);
  EXPECT_TRUE(dev().ActiveEffects().empty());
  EXPECT_EQ(dev().musicClip(), nullptr);
}

TEST_F(SoundMgrTest, ButtonClickIsSilentUntilANameIsSet) {
  SoundMgr::PlayBtnClickSound();
  EXPECT_TRUE(dev().ActiveEffects().empty());
  SoundMgr::SetBtnClickSoundName("ready");
  SoundMgr::PlayBtnClickSound();
  ASSERT_EQ(dev().ActiveEffects().size(), 1u);
  EXPECT_EQ(dev().ActiveEffects()[0], "ready");
}

TEST_F(SoundMgrTest, DownloadFailsQuietlyAndPlaysNothing) {
  SoundMgr::SetLoadByCdn(true);
  bool called = false;
  SoundMgr::LoadCdnAudio("getCoin", [&](const SoundMgr::Clip&) { called = true; });
  SoundMgr::PlaySound("getCoin");
  // Gives a late callback or effect a few frames in which to show up.
  Frames(5);
  EXPECT_FALSE(called);
  EXPECT_TRUE(dev().ActiveEffects().empty());
}

TEST_F(SoundMgrTest, DestroyedPlayersAreForgottenNotTouched) {
  SoundMgr::PlayMusic("bgm");
  // Both audio sources live on this object and go with it. The calls below must then cope with
  // players that are gone, since SoundMgr does not keep them alive.
  engine::Destroy(eng().scene().Find("Stage"));
  Frames(1);
  EXPECT_EQ(SoundMgr::musicPlayer.Get(), nullptr);
  SoundMgr::PlaySound("getCoin");
  SoundMgr::PlayMusic("bgm");
  SoundMgr::SetMusicEnable(false);
  EXPECT_EQ(dev().musicClip(), nullptr) << "the music stopped with its player";
}

}  // namespace
