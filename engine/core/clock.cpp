/*
 * Serves wall-clock time and local dates from one replaceable clock in a static slot. Now() and
 * LocalDate() both go through that slot, so installing a ManualClock moves both, while
 * SystemNowMs() bypasses it.
 */
#include "engine/core/clock.h"

#include <chrono>
#include <ctime>

namespace engine {

std::string IClock::LocalDate(int64_t ms) {
  std::time_t t = static_cast<std::time_t>(ms / 1000);
  std::tm tm{};
  // Converts to the machine's time zone, so one moment can give different dates on different
  // machines.
  localtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y/%m/%d", &tm);
  return buf;
}

int64_t SystemNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t SystemClock::NowMs() { return SystemNowMs(); }

namespace Clock {
namespace {
// Created on first use, so static initialisers elsewhere can already ask for the time.
std::shared_ptr<IClock>& Slot() {
  static std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
  return clock;
}
}  // namespace
int64_t Now() { return Slot()->NowMs(); }
std::string LocalDate() { return Slot()->LocalDate(Slot()->NowMs()); }
IClock& Get() { return *Slot(); }
void Install(std::shared_ptr<IClock> clock) {
  Slot() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}
ManualClock* Manual() { return dynamic_cast<ManualClock*>(Slot().get()); }
}  // namespace Clock

}  // namespace engine
