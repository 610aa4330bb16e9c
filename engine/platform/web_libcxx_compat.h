#pragma once
// Included ahead of every source of the web build. Its C++ library (libc++ 13) has
// std::from_chars and std::to_chars for integers only; these give the floating-point overloads
// the same contract: no leading space or '+', the "C" locale, and the shortest text that reads
// back as the same value, fixed or scientific, whichever is shorter.
#if defined(__EMSCRIPTEN__) && defined(__cplusplus)
#include <charconv>
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace std {
namespace kivaro_compat {
template <class T>
from_chars_result FromChars(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || !((*p >= '0' && *p <= '9') || *p == '.' || *p == 'i' || *p == 'I' || *p == 'n' || *p == 'N'))
    return {first, errc::invalid_argument};
  // strtod would read "0x..." as hexadecimal; from_chars stops after the 0.
  if (p + 1 < last && p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
    value = static_cast<T>(first[0] == '-' ? -0.0 : 0.0);
    return {p + 1, errc{}};
  }
  const std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  const double v = sizeof(T) == sizeof(float) ? static_cast<double>(std::strtof(text.c_str(), &end))
                                                : std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  if (errno == ERANGE) return {stop, errc::result_out_of_range};
  value = static_cast<T>(v);
  return {stop, errc{}};
}

template <class T>
to_chars_result ToChars(char* first, char* last, T value) {
  char fixed[64] = "", sci[64] = "";
  if (!std::isfinite(value)) {
    std::snprintf(fixed, sizeof fixed, "%s", std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan")
                                                                 : (value < 0 ? "-inf" : "inf"));
  } else {
    auto same = [&](const char* s) {
      return sizeof(T) == sizeof(float) ? std::strtof(s, nullptr) == static_cast<float>(value)
                                        : std::strtod(s, nullptr) == static_cast<double>(value);
    };
    const int digits = sizeof(T) == sizeof(float) ? 9 : 17;
    for (int p = 0; p < digits; ++p) {
      std::snprintf(sci, sizeof sci, "%.*e", p, static_cast<double>(value));
      if (same(sci)) break;
    }
    const double magnitude = std::fabs(static_cast<double>(value));
    if (magnitude == 0 || (magnitude >= 1e-7 && magnitude < 1e21)) {
      for (int d = 0; d < 40; ++d) {
        std::snprintf(fixed, sizeof fixed, "%.*f", d, static_cast<double>(value));
        if (same(fixed)) break;
      }
    }
    if (!fixed[0] || !same(fixed) || std::char_traits<char>::length(fixed) > std::char_traits<char>::length(sci))
      std::snprintf(fixed, sizeof fixed, "%s", sci);
  }
  const size_t n = std::char_traits<char>::length(fixed);
  if (static_cast<size_t>(last - first) < n) return {last, errc::value_too_large};
  std::char_traits<char>::copy(first, fixed, n);
  return {first + n, errc{}};
}
}  // namespace kivaro_compat

inline from_chars_result from_chars(const char* f, const char* l, float& v) { return kivaro_compat::FromChars(f, l, v); }
inline from_chars_result from_chars(const char* f, const char* l, double& v) { return kivaro_compat::FromChars(f, l, v); }
inline to_chars_result to_chars(char* f, char* l, float v) { return kivaro_compat::ToChars(f, l, v); }
inline to_chars_result to_chars(char* f, char* l, double v) { return kivaro_compat::ToChars(f, l, v); }
}  // namespace std
#endif
#endif
