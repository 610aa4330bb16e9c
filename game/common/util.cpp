#include "game/common/util.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace game {

std::string Util::ConvertNumStr(float num) {
  if (!std::isfinite(num)) return "0";  // no counter is meant to hold these
  if (num < 10000.0f) {
    // Shortest text that reads back as the same float: 12 prints "12", 12.5 prints "12.5".
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, num);
    return std::string(buf, res.ptr);
  }
  float divisor;
  const char* suffix;
  if (num < 1e6f) {
    divisor = 1e3f;
    suffix = "k";
  } else if (num < 1e9f) {
    divisor = 1e6f;
    suffix = "m";
  } else if (num < 1e12f) {
    divisor = 1e9f;
    suffix = "b";
  } else {
    divisor = 1e12f;
    suffix = "t";
  }
  float quotient = num / divisor;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f%s", std::floor(static_cast<double>(quotient)), suffix);
  return buf;
}

}  // namespace game
