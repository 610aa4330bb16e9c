#pragma once
// A simulated publishing service for trying the game's ad flows by hand: a rewarded video is
// an overlay counting down from kVideoSeconds with a close button (closing early earns
// nothing), an interstitial is an overlay with a close button, a banner is a strip at the
// bottom. The overlays are drawn by a DemoAdView; without one the logic still runs.
#include <functional>
#include <memory>

#include "game/services/ad_provider.h"

namespace game {

class DemoAdView {
 public:
  virtual ~DemoAdView() = default;
  virtual void ShowVideo(int secondsLeft) = 0;
  virtual void SetVideoCountDown(int secondsLeft) = 0;
  virtual void HideVideo() = 0;
  virtual void ShowInsert() = 0;
  virtual void HideInsert() = 0;
  virtual void SetBannerVisible(bool visible) = 0;
};

class DemoAdProvider : public AdProvider {
 public:
  static constexpr float kVideoSeconds = 5.0f;

  DemoAdProvider();
  ~DemoAdProvider() override;

  AdsMode Mode() const override { return AdsMode::demo; }
  void PlayVideo(std::function<void(bool)> done) override;
  bool PlaysHiddenVideo() const override { return true; }
  void ShowInsert() override;
  void ShowBanner() override;
  void HideBanner() override;
  void Update(float unscaledDt) override;

  // The overlay's close buttons.
  void CloseVideo();
  void CloseInsert();

  bool videoShowing() const { return static_cast<bool>(done_); }
  bool insertShowing() const { return insertShowing_; }
  bool bannerShowing() const { return bannerShowing_; }
  float videoSecondsLeft() const { return secondsLeft_; }

  // Draws the overlays; the shell installs the on-screen one. Taken over by the provider.
  void SetView(std::unique_ptr<DemoAdView> view);
  // Makes the on-screen view for new demo providers (installed by the shell).
  static void SetViewFactory(std::function<std::unique_ptr<DemoAdView>(DemoAdProvider&)> factory);

 private:
  void FinishVideo(bool watched);
  int SecondsShown() const;

  std::unique_ptr<DemoAdView> view_;
  std::function<void(bool)> done_;
  float secondsLeft_ = 0;
  bool insertShowing_ = false;
  bool bannerShowing_ = false;
};

}  // namespace game
