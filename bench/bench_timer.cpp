// One scaled scheduler pass over many live entries, few of them due.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/alloc_counter.h"
#include "engine/core/clock.h"
#include "framework/timer.h"

static void BM_TimerPass(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto clock = std::make_shared<engine::ManualClock>(1000);
  engine::Clock::Install(clock);
  pexa::Timer::Reset();
  long fired = 0;
  // 1 % of the entries are due on every pass.
  for (int i = 0; i < n; ++i) {
    int period = (i % 100 == 0) ? 1 : 1000000;
    pexa::Timer::FrameLoop(period, nullptr, [&fired](const pexa::TimerData&) { ++fired; });
  }
  pexa::Timer::Update(false);  // warm the pass list
  long allocs = 0;
  long passes = 0;
  double ns = 0;
  for (auto _ : state) {
    long before = bench::AllocationCount();
    const auto t0 = std::chrono::steady_clock::now();
    pexa::Timer::Update(false);
    ns += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
    allocs += bench::AllocationCount() - before;
    ++passes;
  }
  // A plain number of nanoseconds (an inverted rate would be printed and stored as seconds).
  state.counters["ns_per_entry"] = passes ? ns / (static_cast<double>(passes) * n) : 0;
  state.counters["allocs_per_pass"] = static_cast<double>(allocs) / static_cast<double>(passes ? passes : 1);
  state.counters["due_per_pass"] = n / 100;
  benchmark::DoNotOptimize(fired);
  pexa::Timer::Reset();
  engine::Clock::Install(nullptr);
}
BENCHMARK(BM_TimerPass)->Arg(10000);
