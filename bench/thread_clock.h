#pragma once
// Time on the calling thread's CPU clock: what a step costs, without the time other processes
// of a shared machine take from it.
#include <ctime>

namespace bench {

inline double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1000.0 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace bench
