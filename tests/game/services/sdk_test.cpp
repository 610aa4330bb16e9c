// The publishing facade over its three providers: when callbacks run, and which ones.
#include "game/flow/shell_reset.h"
#include "game/services/sdk.h"

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "game/services/demo_ad_provider.h"

namespace {

using game::AdsMode;
using game::sdk;

// Drives the facade by hand: no engine loop runs, so time passes and queued callbacks run only
// when Frames calls sdk::Update. At the default 0.02 s a frame, 50 frames make one second.
class SdkTest : public ::testing::Test {
 protected:
  // The facade is static, so its state would otherwise pass from one test to the next, along with
  // callbacks that point into this fixture.
  void TearDown() override { game::ResetShellState(); }
  void Frames(int n, float dt = 0.02f) {
    for (int i = 0; i < n; ++i) sdk::Update(dt);
  }
  // The cast is unchecked: call this only after SetMode(AdsMode::demo).
  game::DemoAdProvider& Demo() { return static_cast<game::DemoAdProvider&>(sdk::Provider()); }
  int rewards = 0, successes = 0, fails = 0;
  void AskVideo() { sdk::ShowVideo([this] { ++rewards; }); }
  void AskHidden() { sdk::ShowHidenVideo([this] { ++successes; }, [this] { ++fails; }); }
};

TEST_F(SdkTest, ParsesAdsModes) {
  EXPECT_EQ(game::ParseAdsMode("instant"), AdsMode::instant);
  EXPECT_EQ(game::ParseAdsMode("demo"), AdsMode::demo);
  EXPECT_EQ(game::ParseAdsMode("none"), AdsMode::none);
  // Names must match exactly, including case; anything else gives no mode instead of a default.
  EXPECT_EQ(game::ParseAdsMode("Demo"), std::nullopt);
  EXPECT_EQ(game::ParseAdsMode(""), std::nullopt);
  EXPECT_EQ(sdk::Mode(), AdsMode::instant) << "instant is the default";
}

TEST_F(SdkTest, OutcomesPerProvider) {
  struct Case {
    AdsMode mode;
    // With no ads, the rewarded video reports nothing at all, while the optional one still reports
    // its failure.
    int rewards, successes, fails;
  } cases[] = {
      {AdsMode::instant, 1, 0, 1},  // the rewarded video completes; no optional video is shown
      {AdsMode::none, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(game::AdsModeName(c.mode));
    sdk::SetMode(c.mode);
    rewards = successes = fails = 0;
    AskVideo();
    AskHidden();
    EXPECT_EQ(rewards + successes + fails, 0) << "never inside the call";
    Frames(1);
    EXPECT_EQ(rewards, c.rewards);
    EXPECT_EQ(successes, c.successes);
    EXPECT_EQ(fails, c.fails);
    Frames(300);
    EXPECT_EQ(rewards, c.rewards) << "each callback runs once";
    EXPECT_EQ(fails, c.fails);
  }
}

TEST_F(SdkTest, DemoVideoRewardsOnlyWhenWatchedToTheEnd) {
  sdk::SetMode(AdsMode::demo);
  AskVideo();
  EXPECT_TRUE(Demo().videoShowing());
  Frames(100);  // two of five seconds
  EXPECT_EQ(rewards, 0);
  Demo().CloseVideo();
  // Six seconds, longer than the whole video, so a count-down left running after the close would
  // show up as a reward.
  Frames(300);
  EXPECT_EQ(rewards, 0) << "closing early gives no reward";
  EXPECT_FALSE(sdk::IsVideoPlaying());

  AskVideo();
  // 249 * 0.02 = 4.98 s, just short of the five seconds; the next three frames pass the end.
  Frames(249);
  EXPECT_EQ(rewards, 0);
  Frames(3);  // the count-down ends; the reward follows in the next frame
  EXPECT_EQ(rewards, 1);
  EXPECT_FALSE(Demo().videoShowing());
  Demo().CloseVideo();  // after the end the close button does nothing more
  Frames(2);
  EXPECT_EQ(rewards, 1);
}

TEST_F(SdkTest, DemoHiddenVideoReportsExactlyOneOutcome) {
  sdk::SetMode(AdsMode::demo);
  AskHidden();
  Frames(10);
  Demo().CloseVideo();
  Frames(2);
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(successes, 0);
  AskHidden();
  // 5.2 s, enough to reach the end and deliver the callback. The failure count stays at 1 from the
  // first video, so only one outcome was added.
  Frames(260);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(fails, 1);
}

TEST_F(SdkTest, SecondVideoWhilePlayingIsRefused) {
  sdk::SetMode(AdsMode::demo);
  AskVideo();
  // Asked for while the first video is on screen, so it fails in the next frame and leaves the
  // running count-down alone.
  AskHidden();
  Frames(1);
  EXPECT_EQ(fails, 1) << "the optional offer closes without a reward";
  Frames(260);
  EXPECT_EQ(rewards, 1) << "the first video still completes";
}

TEST_F(SdkTest, WorkPostedByACallbackWaitsForALaterFrame) {
  bool second = false;
  // The inner request is made while the first callback runs. It must wait for the next Update, so
  // a callback that keeps asking for videos cannot hold up a single frame forever.
  sdk::ShowVideo([&] { sdk::ShowVideo([&] { second = true; }); });
  Frames(1);
  EXPECT_FALSE(second);
  Frames(1);
  EXPECT_TRUE(second);
}

TEST_F(SdkTest, SwitchingProviderDropsPendingCallbacks) {
  AskVideo();
  // The reward is already queued under instant mode, and no frame has run yet; the switch must
  // empty the queue, not just change what later requests do.
  sdk::SetMode(AdsMode::none);
  Frames(5);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(sdk::PendingCount(), 0u);
}

TEST_F(SdkTest, DemoInterstitialAndBannerToggle) {
  sdk::SetMode(AdsMode::demo);
  sdk::ShowInsert();
  sdk::ShowBanner();
  EXPECT_TRUE(Demo().insertShowing());
  EXPECT_TRUE(Demo().bannerShowing());
  Demo().CloseInsert();
  sdk::HideBanner();
  EXPECT_FALSE(Demo().insertShowing());
  EXPECT_FALSE(Demo().bannerShowing());
}

TEST_F(SdkTest, ExitFlowQuitsOnlyWhenConfirmed) {
  // A confirmed exit is read back from this engine's quit flag, so it has to exist before the flow
  // starts.
  engine::Engine eng;
  std::function<void(bool)> answer;
  // The hook keeps the answer function instead of calling it, so the test can play the player and
  // reply later, first no and then yes.
  sdk::SetUiHooks({[&](std::function<void(bool)> a) { answer = std::move(a); }, nullptr});
  sdk::ExitFlow();
  ASSERT_TRUE(answer);
  answer(false);
  EXPECT_FALSE(eng.quitRequested());
  sdk::ExitFlow();
  answer(true);
  EXPECT_TRUE(eng.quitRequested());
}

}  // namespace
