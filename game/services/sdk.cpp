#include "game/services/sdk.h"

#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "game/common/unshown_texts.h"

namespace game {
namespace {

struct Pending {
  uint64_t stamp;
  std::function<void()> fn;
};

struct State {
  std::unique_ptr<AdProvider> provider = MakeAdProvider(AdsMode::instant);
  std::vector<Pending> pending;
  uint64_t updates = 0;     // sdk::Update calls, the frame count when no engine runs
  uint64_t generation = 1;  // bumped by SetMode/Reset so stale provider reports are ignored
  bool videoPlaying = false;
  sdk::UiHooks hooks;
};

State& S() {
  static State state;
  return state;
}

// The frame a request was made in; a callback runs only in a later one.
uint64_t FrameStamp() {
  if (engine::Engine* e = engine::Engine::TryGet()) return e->frameCount();
  return S().updates;
}

// Starts a rewarded video; `result(watched)` is posted to a later frame. A second request
// while one plays is refused (reported as not watched).
void PlayVideo(std::function<void(bool)> result) {
  State& s = S();
  if (s.videoPlaying) {
    engine::LogDebug("sdk: a video is already playing");
    sdk::Post([result = std::move(result)] { result(false); });
    return;
  }
  s.videoPlaying = true;
  uint64_t gen = s.generation;
  auto reported = std::make_shared<bool>(false);
  s.provider->PlayVideo([gen, reported, result = std::move(result)](bool watched) {
    State& st = S();
    // A provider that reports twice, or one replaced meanwhile, is not heard.
    if (*reported || gen != st.generation) return;
    *reported = true;
    st.videoPlaying = false;
    sdk::Post([watched, result] { result(watched); });
  });
}

}  // namespace

void sdk::Post(std::function<void()> f) {
  if (f) S().pending.push_back({FrameStamp(), std::move(f)});
}

void sdk::ShowVideo(std::function<void()> onCompleteFun) {
  PlayVideo([onCompleteFun = std::move(onCompleteFun)](bool watched) {
    if (!watched) {
      engine::LogDebug("sdk: rewarded video not completed");
      return;
    }
    engine::LogDebug(unshown::kVideoRewarded);
    if (onCompleteFun) onCompleteFun();
  });
}

void sdk::ShowHidenVideo(std::function<void()> onSuccess, std::function<void()> onFail) {
  auto report = [onSuccess = std::move(onSuccess), onFail = std::move(onFail)](bool watched) {
    if (watched) {
      if (onSuccess) onSuccess();
    } else if (onFail) {
      onFail();
    }
  };
  if (!S().provider->PlaysHiddenVideo()) {
    Post([report = std::move(report)] { report(false); });
    return;
  }
  PlayVideo(std::move(report));
}

void sdk::ShowInsert() { S().provider->ShowInsert(); }
void sdk::ShowBanner() { S().provider->ShowBanner(); }
void sdk::HideBanner() { S().provider->HideBanner(); }
void sdk::ShowBigNative() { S().provider->ShowBigNative(); }
void sdk::HideBigNative() { S().provider->HideBigNative(); }

void sdk::Login() { engine::LogDebug(std::string("sdk: login (") + AdsModeName(S().provider->Mode()) + ")"); }

void sdk::ExitFlow() {
  auto quit = [](bool confirmed) {
    if (!confirmed) return;
    if (engine::Engine* e = engine::Engine::TryGet()) e->RequestQuit();
  };
  if (S().hooks.askExit) {
    S().hooks.askExit(quit);
  } else {
    quit(true);
  }
}

void sdk::SendEvent(const std::string& eventName, const std::string& value) {
  engine::LogDebug("sdk: event " + eventName + (value.empty() ? "" : " " + value));
}

void sdk::SendEvent(const std::string& eventName, int64_t value) { SendEvent(eventName, std::to_string(value)); }

void sdk::SendNoviceEvent(const std::string& eventName) { engine::LogDebug("sdk: novice event " + eventName); }

void sdk::ShowTips(const std::string& str) {
  if (S().hooks.showTips) {
    S().hooks.showTips(str);
  } else {
    engine::LogDebug("sdk: tip " + str);
  }
}

void sdk::SetMode(AdsMode mode) {
  State& s = S();
  ++s.generation;
  s.pending.clear();
  s.videoPlaying = false;
  s.provider = MakeAdProvider(mode);
}

AdsMode sdk::Mode() { return S().provider->Mode(); }

AdProvider& sdk::Provider() { return *S().provider; }

void sdk::Update(float unscaledDt) {
  State& s = S();
  ++s.updates;
  uint64_t now = FrameStamp();
  // Callbacks may post more work; that waits for a later frame.
  std::vector<Pending> due;
  std::vector<Pending> later;
  for (auto& p : s.pending) (p.stamp < now ? due : later).push_back(std::move(p));
  s.pending = std::move(later);
  uint64_t gen = s.generation;
  for (auto& p : due) {
    if (gen != S().generation) break;  // a callback switched the provider
    p.fn();
  }
  S().provider->Update(unscaledDt);
}

void sdk::Reset() {
  SetMode(AdsMode::instant);
  S().hooks = {};
}

void sdk::SetUiHooks(UiHooks hooks) { S().hooks = std::move(hooks); }

bool sdk::IsVideoPlaying() { return S().videoPlaying; }

size_t sdk::PendingCount() { return S().pending.size(); }

}  // namespace game
