// One scaled scheduler pass with 1,000 running tweens, alone and among other timer entries:
// the difference is what the other entries cost each tween.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/clock.h"
#include "framework/timer.h"
#include "framework/tween.h"

static void BM_TweenPass(benchmark::State& state) {
  const int total = static_cast<int>(state.range(0));
  constexpr int kTweens = 1000;
  auto clock = std::make_shared<engine::ManualClock>(1000);
  engine::Clock::Install(clock);
  pexa::Timer::Reset();
  // Entries that are never due, interleaved with the tweens as combat schedules them.
  std::vector<std::unique_ptr<pexa::EaseDic>> dics;
  const int others = total - kTweens;
  const int othersPerTween = others / kTweens;
  for (int i = 0; i < kTweens; ++i) {
    for (int k = 0; k < othersPerTween; ++k) pexa::Timer::FrameLoop(1000000, nullptr, nullptr);
    auto dic = std::make_unique<pexa::EaseDic>();
    dic->Add("float_1", 1.0f);
    // Fixed time and a long duration: every tween steps on every pass of the benchmark.
    pexa::Tween::To(nullptr, dic.get(), *dic, 1 << 30, pexa::EaseFun::linearNone, nullptr, nullptr, false, true);
    dics.push_back(std::move(dic));
  }
  pexa::Timer::Update(false);  // warm the pass list
  long passes = 0;
  double ns = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    pexa::Timer::Update(false);
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    ++passes;
  }
  // A plain number of nanoseconds (an inverted rate would be printed and stored as seconds).
  state.counters["ns_per_tween"] = passes ? ns / (static_cast<double>(passes) * kTweens) : 0;
  state.counters["entries"] = static_cast<double>(pexa::Timer::scheduler().timerArr().size());
  benchmark::DoNotOptimize(dics.front()->float_1);
  pexa::Timer::Reset();
  engine::Clock::Install(nullptr);
}
// 1,000 tweens alone (their own work), then among 10,000 entries in all.
BENCHMARK(BM_TweenPass)->Arg(1000)->Arg(10000);
