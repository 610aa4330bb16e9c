/*
 * Runs one simulated rewarded video at a time as a countdown. PlayVideo stores the report
 * callback, Update spends the seconds, and both the timed end and CloseVideo go through
 * FinishVideo. The stored callback doubles as the playing flag. The view only draws and may be
 * absent.
 */
#include "game/services/demo_ad_provider.h"

#include <cmath>
#include <utility>

#include "engine/core/log.h"

namespace game {
namespace {
// Built on first use, so it is ready whatever order static objects are initialised in.
std::function<std::unique_ptr<DemoAdView>(DemoAdProvider&)>& Factory() {
  static std::function<std::unique_ptr<DemoAdView>(DemoAdProvider&)> factory;
  return factory;
}
}  // namespace

DemoAdProvider::DemoAdProvider() {
  if (Factory()) view_ = Factory()(*this);
}

DemoAdProvider::~DemoAdProvider() = default;

void DemoAdProvider::SetViewFactory(std::function<std::unique_ptr<DemoAdView>(DemoAdProvider&)> factory) {
  Factory() = std::move(factory);
}

void DemoAdProvider::SetView(std::unique_ptr<DemoAdView> view) { view_ = std::move(view); }

// Rounds up: 4.2 seconds left shows 5, and 0 never shows while time remains.
int DemoAdProvider::SecondsShown() const { return static_cast<int>(std::ceil(secondsLeft_)); }

void DemoAdProvider::PlayVideo(std::function<void(bool)> done) {
  if (done_) {  // the facade never asks twice; refuse rather than lose the first report
    done(false);
    return;
  }
  engine::LogDebug("sdk demo: video starts");
  done_ = std::move(done);
  secondsLeft_ = kVideoSeconds;
  if (view_) view_->ShowVideo(SecondsShown());
}

void DemoAdProvider::Update(float unscaledDt) {
  if (!done_) return;
  int before = SecondsShown();
  secondsLeft_ -= unscaledDt;
  if (secondsLeft_ <= 0) {
    FinishVideo(true);
    return;
  }
  // Redraws only when the whole number changes, as from 4.01 (5) to 3.99 (4).
  if (view_ && SecondsShown() != before) view_->SetVideoCountDown(SecondsShown());
}

void DemoAdProvider::CloseVideo() {
  if (!done_) return;
  FinishVideo(secondsLeft_ <= 0);
}

void DemoAdProvider::FinishVideo(bool watched) {
  engine::LogDebug(watched ? "sdk demo: video watched" : "sdk demo: video closed early");
  // The state is cleared before the report, so a callback that starts another video is accepted.
  auto done = std::move(done_);
  done_ = nullptr;
  secondsLeft_ = 0;
  if (view_) view_->HideVideo();
  done(watched);
}

void DemoAdProvider::ShowInsert() {
  if (insertShowing_) return;
  insertShowing_ = true;
  if (view_) view_->ShowInsert();
}

void DemoAdProvider::CloseInsert() {
  if (!insertShowing_) return;
  insertShowing_ = false;
  if (view_) view_->HideInsert();
}

void DemoAdProvider::ShowBanner() {
  bannerShowing_ = true;
  if (view_) view_->SetBannerVisible(true);
}

void DemoAdProvider::HideBanner() {
  bannerShowing_ = false;
  if (view_) view_->SetBannerVisible(false);
}

}  // namespace game
