#include "app/run_record.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace app {
namespace {

RunRecorder* activeRecorder = nullptr;

constexpr const char* kMagic = "kivaro-record";
constexpr int kVersion = 1;

nlohmann::json EventJson(const engine::InputEvent& e) {
  nlohmann::json j = nlohmann::json::array({static_cast<int>(e.type), e.position.x, e.position.y});
  if (e.key != engine::Key::none || e.wheel != 0) {
    j.push_back(static_cast<int>(e.key));
    j.push_back(e.wheel);
  }
  return j;
}

bool EventFrom(const nlohmann::json& j, engine::InputEvent* e) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 5)) return false;
  for (const auto& v : j)
    if (!v.is_number()) return false;
  const int type = j[0].get<int>();
  if (type < 0 || type > static_cast<int>(engine::InputEventType::WindowRestored)) return false;
  e->type = static_cast<engine::InputEventType>(type);
  e->position = engine::Vec2(j[1].get<float>(), j[2].get<float>());
  if (!std::isfinite(e->position.x) || !std::isfinite(e->position.y)) return false;
  if (j.size() == 5) {
    const int key = j[3].get<int>();
    if (key < 0 || key > static_cast<int>(engine::Key::right)) return false;
    e->key = static_cast<engine::Key>(key);
    e->wheel = j[4].get<float>();
    if (!std::isfinite(e->wheel)) return false;
  }
  return true;
}

// FNV-1a over the executable's own bytes: any rebuild that changes the code changes it.
std::string HashSelf() {
  std::ifstream in("/proc/self/exe", std::ios::binary);
  if (!in) return "unknown";
  uint64_t h = 1469598103934665603ull;
  std::vector<char> buf(1 << 16);
  while (in) {
    in.read(buf.data(), static_cast<std::streamsize>(buf.size()));
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
      h ^= static_cast<unsigned char>(buf[static_cast<size_t>(i)]);
      h *= 1099511628211ull;
    }
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

}  // namespace

const std::string& BuildId() {
  static const std::string id = HashSelf();
  return id;
}

RunRecorder* ActiveRecorder() { return activeRecorder; }
void SetActiveRecorder(RunRecorder* recorder) { activeRecorder = recorder; }

bool RunRecorder::Open(const std::string& path, const RecordHeader& header, std::string* error) {
  out_.open(path, std::ios::binary | std::ios::trunc);
  if (!out_) {
    if (error) *error = "cannot write the record '" + path + "'";
    return false;
  }
  nlohmann::ordered_json j;
  j["record"] = kMagic;
  j["version"] = kVersion;
  j["build"] = header.build;
  j["seed"] = header.seed;
  j["clock"] = header.clockMs;
  j["width"] = header.width;
  j["height"] = header.height;
  j["autoplay"] = header.autoplay ? nlohmann::json(*header.autoplay) : nlohmann::json(nullptr);
  if (header.spend) j["spend"] = true;
  // The save's text (UTF-8 JSON; bytes that are not UTF-8 are replaced).
  j["save"] = header.save ? nlohmann::json(*header.save) : nlohmann::json(nullptr);
  out_ << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
  return true;
}

void RunRecorder::Frame(int ms, const std::vector<engine::InputEvent>& events) {
  if (!out_.is_open()) return;
  // Quiet frames of one length are written as one line with their count.
  if (events.empty() && !pendingLevel_ && quiet_ > 0 && quietMs_ == ms) {
    ++quiet_;
    ++frames_;
    return;
  }
  FlushQuiet();
  if (events.empty() && !pendingLevel_) {
    quietStart_ = frames_++;
    quietMs_ = ms;
    quiet_ = 1;
    return;
  }
  nlohmann::ordered_json j;
  j["f"] = frames_++;
  j["ms"] = ms;
  if (pendingLevel_) j["begin"] = pendingLevel_;
  pendingLevel_ = 0;
  if (!events.empty()) {
    nlohmann::json ev = nlohmann::json::array();
    for (const auto& e : events) ev.push_back(EventJson(e));
    j["ev"] = ev;
  }
  out_ << j.dump() << "\n";
}

void RunRecorder::FlushQuiet() {
  if (quiet_ == 0) return;
  nlohmann::ordered_json j;
  j["f"] = quietStart_;
  j["ms"] = quietMs_;
  if (quiet_ > 1) j["n"] = quiet_;
  out_ << j.dump() << "\n";
  quiet_ = 0;
}

void RunRecorder::Close() {
  if (!out_.is_open()) return;
  FlushQuiet();
  out_ << nlohmann::json{{"end", frames_}}.dump() << "\n";
  out_.close();
}

bool ReadRecord(const std::string& path, RunRecord* record, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "cannot replay '" + path + "': " + why;
    return false;
  };
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("the file cannot be read");
  std::string line;
  if (!std::getline(in, line)) return fail("the file is empty");
  nlohmann::json head = nlohmann::json::parse(line, nullptr, false);
  // Field by field with its type first: a number where a text belongs is a damaged file, not a throw.
  if (!head.is_object() || !head["record"].is_string() || head["record"].get<std::string>() != kMagic)
    return fail("it is not a kivaro record");
  if (!head["version"].is_number_integer() || head["version"].get<int>() != kVersion)
    return fail("it was written by another version of the recorder");
  if (!head["build"].is_string() || head["build"].get<std::string>() != BuildId())
    return fail("it was recorded by another build of kivaro (" +
                (head["build"].is_string() ? head["build"].get<std::string>() : std::string("?")) + ", this is " +
                BuildId() + ")");
  RecordHeader& h = record->header;
  if (!head["seed"].is_number_unsigned() || !head["clock"].is_number_integer() || !head["width"].is_number_integer() ||
      !head["height"].is_number_integer())
    return fail("the first line is damaged");
  h.build = head["build"].get<std::string>();
  h.seed = head["seed"].get<uint64_t>();
  h.clockMs = head["clock"].get<int64_t>();
  h.width = head["width"].get<int>();
  h.height = head["height"].get<int>();
  if (h.width < 16 || h.height < 16 || h.width > 16384 || h.height > 16384) return fail("the screen size is damaged");
  if (head["autoplay"].is_number_integer()) h.autoplay = head["autoplay"].get<int>();
  if (head.contains("spend")) {
    if (!head["spend"].is_boolean()) return fail("the first line is damaged");
    h.spend = head["spend"].get<bool>();
  }
  if (head["save"].is_string()) h.save = head["save"].get<std::string>();
  record->frames.clear();
  bool ended = false;
  int64_t n = 0;
  int64_t lineNo = 1;
  while (std::getline(in, line)) {
    ++lineNo;
    if (ended) return fail("lines follow its end");
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return fail("line " + std::to_string(lineNo) + " is damaged");
    if (j.contains("end")) {
      if (!j["end"].is_number_integer() || j["end"].get<int64_t>() != n) return fail("its frame count does not match");
      ended = true;
      continue;
    }
    if (!j["f"].is_number_integer() || j["f"].get<int64_t>() != n || !j["ms"].is_number_integer())
      return fail("line " + std::to_string(lineNo) + " is damaged");
    RecordFrame f;
    f.ms = j["ms"].get<int>();
    if (f.ms < 0 || f.ms > 24 * 3600 * 1000) return fail("line " + std::to_string(lineNo) + " has a bad time");
    if (j.contains("begin")) {
      if (!j["begin"].is_number_integer()) return fail("line " + std::to_string(lineNo) + " is damaged");
      f.beginLevel = j["begin"].get<int>();
    }
    if (j.contains("ev")) {
      if (!j["ev"].is_array()) return fail("line " + std::to_string(lineNo) + " is damaged");
      for (const auto& e : j["ev"]) {
        engine::InputEvent ev{engine::InputEventType::PointerDown, engine::Vec2(0, 0)};
        if (!EventFrom(e, &ev)) return fail("line " + std::to_string(lineNo) + " has a damaged event");
        f.events.push_back(ev);
      }
    }
    int64_t count = 1;
    if (j.contains("n")) {
      if (!j["n"].is_number_integer() || j["n"].get<int64_t>() < 1 || j["n"].get<int64_t>() > 100000000 ||
          !f.events.empty() || f.beginLevel)
        return fail("line " + std::to_string(lineNo) + " is damaged");
      count = j["n"].get<int64_t>();
    }
    for (int64_t k = 0; k < count; ++k) record->frames.push_back(f);
    n += count;
  }
  if (!ended) return fail("it is cut short (no end line)");
  return true;
}

}  // namespace app
