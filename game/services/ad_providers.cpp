#include <memory>

#include "engine/core/log.h"
#include "game/services/ad_provider.h"
#include "game/services/demo_ad_provider.h"

namespace game {
namespace {

// Every rewarded video counts as watched the moment it is asked for; no optional video is
// ever played, so optional offers report "not watched".
class InstantAdProvider : public AdProvider {
 public:
  AdsMode Mode() const override { return AdsMode::instant; }
  void PlayVideo(std::function<void(bool)> done) override { done(true); }
  bool PlaysHiddenVideo() const override { return false; }
};

// No video is ever available.
class NoAdProvider : public AdProvider {
 public:
  AdsMode Mode() const override { return AdsMode::none; }
  void PlayVideo(std::function<void(bool)> done) override {
    engine::LogDebug("sdk: no video available");
    done(false);
  }
  bool PlaysHiddenVideo() const override { return false; }
};

}  // namespace

std::optional<AdsMode> ParseAdsMode(const std::string& text) {
  if (text == "instant") return AdsMode::instant;
  if (text == "demo") return AdsMode::demo;
  if (text == "none") return AdsMode::none;
  return std::nullopt;
}

const char* AdsModeName(AdsMode mode) {
  switch (mode) {
    case AdsMode::instant: return "instant";
    case AdsMode::demo: return "demo";
    case AdsMode::none: return "none";
  }
  return "instant";
}

std::unique_ptr<AdProvider> MakeAdProvider(AdsMode mode) {
  switch (mode) {
    case AdsMode::demo: return std::make_unique<DemoAdProvider>();
    case AdsMode::none: return std::make_unique<NoAdProvider>();
    case AdsMode::instant: break;
  }
  return std::make_unique<InstantAdProvider>();
}

}  // namespace game
