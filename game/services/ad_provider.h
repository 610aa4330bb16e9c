#pragma once
// The publishing service behind the sdk facade. Three stand-ins, chosen by the app's
// --ads setting: instant (videos complete at once), demo (simulated overlays), none
// (no video ever completes).
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

enum class AdsMode { instant, demo, none };

// "instant", "demo" or "none"; anything else gives no value.
std::optional<AdsMode> ParseAdsMode(const std::string& text);
const char* AdsModeName(AdsMode mode);

class AdProvider {
 public:
  virtual ~AdProvider() = default;
  virtual AdsMode Mode() const = 0;
  // Plays a rewarded video and reports once whether it was watched to the end. May report
  // inside the call; the facade defers the game's callback to a later frame.
  virtual void PlayVideo(std::function<void(bool watched)> done) = 0;
  // Whether an optional video (the hidden one offered on cancel buttons) is played at all.
  virtual bool PlaysHiddenVideo() const = 0;
  virtual void ShowInsert() {}
  virtual void ShowBanner() {}
  virtual void HideBanner() {}
  virtual void ShowBigNative() {}
  virtual void HideBigNative() {}
  // Once per rendered frame, with the frame's unscaled seconds (overlays count down in it).
  virtual void Update(float /*unscaledDt*/) {}
};

// The provider for a mode.
std::unique_ptr<AdProvider> MakeAdProvider(AdsMode mode);

}  // namespace game
