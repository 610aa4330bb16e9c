#include "engine/assets/json_reader.h"

#include <charconv>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
namespace {

using Json = nlohmann::json;

// Nesting past this is handed to nlohmann (which has no limit) rather than risk the stack.
constexpr int kMaxDepth = 256;

// Reads what it is sure of; any false return means "let nlohmann decide".
class FastReader {
 public:
  explicit FastReader(std::string_view text)
      : p_(text.data()), end_(text.data() + text.size()), scratch_(kMaxDepth + 1) {}

  bool Document(Json* out) {
    SkipSpace();
    if (!Value(out, 0)) return false;
    SkipSpace();
    return p_ == end_;
  }

 private:
  void SkipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }

  bool Literal(std::string_view word) {
    if (static_cast<size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }

  bool Value(Json* out, int depth) {
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return Object(out, depth + 1);
      case '[': return Array(out, depth + 1);
      case '"': {
        std::string_view s;
        if (!String(&s)) return false;
        *out = std::string(s);
        return true;
      }
      case 't':
        *out = true;
        return Literal("true");
      case 'f':
        *out = false;
        return Literal("false");
      case 'n':
        *out = nullptr;
        return Literal("null");
      default: return Number(out);
    }
  }

  bool Object(Json* out, int depth) {
    if (depth > kMaxDepth) return false;
    ++p_;  // '{'
    *out = Json::object();
    Json::object_t& members = *out->get_ptr<Json::object_t*>();
    SkipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      return true;
    }
    for (;;) {
      std::string_view key;
      if (p_ == end_ || *p_ != '"' || !String(&key)) return false;
      SkipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      SkipSpace();
      // A repeated key keeps the last value, as nlohmann does.
      if (!Value(&members[std::string(key)], depth)) return false;
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        SkipSpace();
        continue;
      }
      if (*p_ != '}') return false;
      ++p_;
      return true;
    }
  }

  // The items gather in a buffer kept for this depth, and the array takes them in one block of
  // its exact size (most arrays are three numbers, which growing one by one allocates thrice).
  bool Array(Json* out, int depth) {
    if (depth > kMaxDepth) return false;
    ++p_;  // '['
    *out = Json::array();
    SkipSpace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      return true;
    }
    std::vector<Json>& items = scratch_[static_cast<size_t>(depth)];
    items.clear();
    for (;;) {
      items.emplace_back();
      if (!Value(&items.back(), depth)) return false;
      SkipSpace();
      if (p_ == end_) return false;
      if (*p_ == ',') {
        ++p_;
        SkipSpace();
        continue;
      }
      if (*p_ != ']') return false;
      ++p_;
      Json::array_t& array = *out->get_ptr<Json::array_t*>();
      array.reserve(items.size());
      for (Json& item : items) array.push_back(std::move(item));
      items.clear();
      return true;
    }
  }

  // Plain strings only: an escape or a control character hands the text over; other bytes
  // must form well-made UTF-8, which nlohmann insists on too.
  bool String(std::string_view* out) {
    const char* start = ++p_;
    bool ascii = true;
    while (p_ != end_ && *p_ != '"') {
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '\\' || c < 0x20) return false;
      if (c >= 0x80) ascii = false;
      ++p_;
    }
    if (p_ == end_) return false;
    *out = std::string_view(start, static_cast<size_t>(p_ - start));
    ++p_;  // closing quote
    return ascii || WellFormedUtf8(*out);
  }

  static bool WellFormedUtf8(std::string_view s) {
    const auto* b = reinterpret_cast<const unsigned char*>(s.data());
    const auto* e = b + s.size();
    while (b != e) {
      const unsigned c = *b++;
      if (c < 0x80) continue;
      int more;
      unsigned lo = 0x80, hi = 0xBF;
      if (c >= 0xC2 && c <= 0xDF) {
        more = 1;
      } else if (c >= 0xE0 && c <= 0xEF) {
        more = 2;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
      } else if (c >= 0xF0 && c <= 0xF4) {
        more = 3;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;
      } else {
        return false;
      }
      for (int i = 0; i < more; ++i, lo = 0x80, hi = 0xBF) {
        if (b == e || *b < lo || *b > hi) return false;
        ++b;
      }
    }
    return true;
  }

  // JSON's number grammar; integers become unsigned when not negative and signed otherwise,
  // as nlohmann stores them. Out-of-range values are left to nlohmann.
  bool Number(Json* out) {
    const char* start = p_;
    if (p_ != end_ && *p_ == '-') ++p_;
    if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
    if (*p_ == '0') {
      ++p_;
    } else {
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    bool integral = true;
    if (p_ != end_ && *p_ == '.') {
      integral = false;
      ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      integral = false;
      ++p_;
      if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || *p_ < '0' || *p_ > '9') return false;
      while (p_ != end_ && *p_ >= '0' && *p_ <= '9') ++p_;
    }
    if (integral) {
      if (*start == '-') {
        int64_t v = 0;
        const auto r = std::from_chars(start, p_, v);
        if (r.ec != std::errc() || r.ptr != p_) return false;
        *out = v;
      } else {
        uint64_t v = 0;
        const auto r = std::from_chars(start, p_, v);
        if (r.ec != std::errc() || r.ptr != p_) return false;
        *out = v;
      }
      return true;
    }
    double v = 0;
    const auto r = std::from_chars(start, p_, v);
    if (r.ec != std::errc() || r.ptr != p_) return false;
    *out = v;
    return true;
  }

  const char* p_;
  const char* end_;
  std::vector<std::vector<Json>> scratch_;  // an array's items while it is read, by depth (never resized)
};

}  // namespace

nlohmann::json ParseJsonText(std::string_view text) {
  Json out;
  if (FastReader(text).Document(&out)) return out;
  return Json::parse(text.begin(), text.end(), nullptr, false);
}

}  // namespace engine
