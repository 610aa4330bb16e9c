#pragma once
// The facade through which the game reaches the publishing services. Every callback runs on
// the main thread in a later frame (from sdk::Update), never inside the call that asked.
// Callbacks may outlive the screen that asked: capture handles, not raw pointers.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/services/ad_provider.h"

namespace game {

class sdk {
 public:
  // Rewarded video: onCompleteFun runs once, only when the video was watched to the end.
  static void ShowVideo(std::function<void()> onCompleteFun);
  // Optional video: exactly one of the two runs once.
  static void ShowHidenVideo(std::function<void()> onSuccess, std::function<void()> onFail);
  static void ShowInsert();
  static void ShowBanner();
  static void HideBanner();
  static void ShowBigNative();
  static void HideBigNative();
  static void Login();
  // The back key: asks whether to leave and quits the engine when confirmed.
  static void ExitFlow();
  // Analytics go nowhere but a debug line.
  static void SendEvent(const std::string& eventName, const std::string& value = "");
  static void SendEvent(const std::string& eventName, int64_t value);
  static void SendNoviceEvent(const std::string& eventName);
  // A red tip centred on the stage for 1500 ms.
  static void ShowTips(const std::string& str);
  static bool isInWebGl() { return false; }
  static bool isInAndroid() { return false; }

  // Chooses the provider (the app passes --ads); default instant. Drops pending callbacks.
  static void SetMode(AdsMode mode);
  static AdsMode Mode();
  static AdProvider& Provider();
  // Runs the callbacks that became due before this frame and advances the provider.
  static void Update(float unscaledDt);
  // Back to a fresh instant provider with nothing pending (tests).
  static void Reset();
  // Hooks for the on-screen parts (exit question, tips), installed by the shell's overlay.
  // Without them the exit flow quits at once and tips only log.
  struct UiHooks {
    std::function<void(std::function<void(bool)> answer)> askExit;
    std::function<void(const std::string&)> showTips;
  };
  static void SetUiHooks(UiHooks hooks);
  // True while a rewarded video is playing.
  static bool IsVideoPlaying();
  static size_t PendingCount();

  // The facade's own queue: runs `f` in a later frame.
  static void Post(std::function<void()> f);
};

}  // namespace game
