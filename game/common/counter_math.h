#pragma once
// Adding to a counter of the save record (coins, diamonds, experience, scrolls...) never wraps:
// a record at the top of its range (a long play, or an edited file) stays there. Nor does the
// time from a saved moment (any int64 in an edited file) to the clock.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace game {

inline int32_t SaturatedAdd(int32_t counter, int64_t n) {
  const int64_t sum = static_cast<int64_t>(counter) + std::clamp<int64_t>(n, INT32_MIN, INT32_MAX);
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// now - since, held at the ends of the int64 range.
inline int64_t SaturatedElapsed(int64_t now, int64_t since) {
  int64_t d = 0;
  if (!__builtin_sub_overflow(now, since, &d)) return d;
  return now < since ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

}  // namespace game
