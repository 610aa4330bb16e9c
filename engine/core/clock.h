#pragma once
// The wall clock. The game reads time only through Clock::Now(), so tests and the
// headless driver can move it by hand.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class IClock {
 public:
  virtual ~IClock() = default;
  virtual int64_t NowMs() = 0;  // milliseconds since 1970-01-01 UTC
  // Local calendar date of the given moment as a short text ("2026/12/22").
  virtual std::string LocalDate(int64_t ms);
};

class SystemClock : public IClock {
 public:
  int64_t NowMs() override;
};

// A clock that only moves when told to.
class ManualClock : public IClock {
 public:
  explicit ManualClock(int64_t startMs = 0) : now_(startMs) {}
  int64_t NowMs() override { return now_; }
  void Set(int64_t ms) { now_ = ms; }
  void Advance(int64_t ms) { now_ += ms; }

 private:
  int64_t now_;
};

namespace Clock {
// The moments a clock may be set to from outside (the command line, a script, a record): within
// 4e18 ms (127 million years) of 1970, so that the difference of any two fits in 64 bits with
// room to spare for the frames that move the clock on past the bound.
constexpr int64_t kLatestMs = 4000000000000000000;
constexpr int64_t kEarliestMs = -kLatestMs;
inline bool InRange(int64_t ms) { return ms >= kEarliestMs && ms <= kLatestMs; }

int64_t Now();
std::string LocalDate();           // today's local date text
IClock& Get();
void Install(std::shared_ptr<IClock> clock);  // nullptr restores the system clock
ManualClock* Manual();             // the installed clock if it is a ManualClock, else nullptr
}  // namespace Clock

int64_t SystemNowMs();  // real wall time, for pacing and benchmarks only

}  // namespace engine
