/*
 * Writes a run's header, frames and input events as JSON lines, and turns such text back into
 * frames that can be fed in again, refusing what is out of place. When writing, Open comes first,
 * then Frame once per frame, then Close, which adds the end line; quiet frames are held back and
 * counted until something breaks the run. The first failed write closes the stream, and later
 * calls write nothing. When reading, ReadRecord loads the bytes and RecordReader checks them line
 * by line, its counters of lines, frames and events carrying over from line to line.
 */
#include "app/run_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/clock.h"
#include "game/level/json_cfg.h"

namespace app {
namespace {

// Not owned here: whoever sets it must clear it before the recorder is destroyed, or
// ActiveRecorder() hands out a dangling pointer.
RunRecorder* activeRecorder = nullptr;

constexpr const char* kMagic = "kivaro-record";
constexpr int kVersion = 1;

// An event is [type, x, y], or [type, x, y, key, wheel] when either of the last two is set;
// Event() accepts just these two lengths. Floats widen to double here and are narrowed when read,
// which gives back the same float, so positions replay exactly.
nlohmann::json EventJson(const engine::InputEvent& e) {
  nlohmann::json j = nlohmann::json::array({static_cast<int>(e.type), e.position.x, e.position.y});
  if (e.key != engine::Key::none || e.wheel != 0) {
    j.push_back(static_cast<int>(e.key));
    j.push_back(e.wheel);
  }
  return j;
}

// FNV-1a over the executable's own bytes: any rebuild that changes the code changes it.
std::string HashSelf() {
  std::ifstream in("/proc/self/exe", std::ios::binary);
  if (!in) return "unknown";
  uint64_t h = 1469598103934665603ull;
  std::vector<char> buf(1 << 16);
  // The last read comes up short and sets the stream's fail state, yet gcount() still tells how
  // many bytes arrived, so the tail is hashed before the loop ends.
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
  path_ = path;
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
  Write(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  // A disk already full shows at once, not a buffer later.
  if (out_.is_open()) out_.flush();
  // Open still returns true when this finds a failure: the file was created, and the message waits
  // in TakeFailure().
  Check("write");
  return true;
}

// The newline is what the reader splits on. dump() escapes newlines inside strings, so even a save
// of many lines stays on one line of the record.
void RunRecorder::Write(const std::string& line) {
  if (!out_.is_open()) return;
  out_ << line << '\n';
  Check("write");
}

// Keeps the first failure only: once failure_ is set, later calls return early. The stream
// buffers, so the write that reports an error may come after the line that did not fit. errno is
// copied at once, before building the message can change it.
void RunRecorder::Check(const char* what) {
  if (out_.good() || !failure_.empty()) return;
  const int err = errno;
  failure_ = "the record '" + path_ + "' is incomplete: its " + what + " failed" +
             (err ? std::string(" (") + std::strerror(err) + ")" : std::string());
  // Nothing after a lost line would replay: stop writing, play on.
  out_.close();
}

bool RunRecorder::TakeFailure(std::string* message) {
  if (failure_.empty() || failureTaken_) return false;
  failureTaken_ = true;
  if (message) *message = failure_;
  return true;
}

// Turns one rendered frame into a line or adds it to the waiting quiet run. Three quiet frames of
// 20 ms from frame 5 become one line with f 5, ms 20 and n 3; a click in the next frame first
// writes that line, then its own with f 8.
void RunRecorder::Frame(int ms, const std::vector<engine::InputEvent>& events) {
  if (!out_.is_open()) return;
  // Quiet frames of one length are written as one line with their count.
  if (events.empty() && !pendingLevel_ && quiet_ > 0 && quietMs_ == ms) {
    ++quiet_;
    ++frames_;
    return;
  }
  // The waiting run goes out before anything newer, as the reader demands that each line's f
  // equals the frames counted so far.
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
  Write(j.dump());
}

// quiet_ is set to 0 before the write, so a second call adds nothing. A run of one frame leaves
// out n, which the reader takes as 1.
void RunRecorder::FlushQuiet() {
  if (quiet_ == 0) return;
  nlohmann::ordered_json j;
  j["f"] = quietStart_;
  j["ms"] = quietMs_;
  if (quiet_ > 1) j["n"] = quiet_;
  quiet_ = 0;
  Write(j.dump());
}

// The order matters: waiting quiet frames, the end line with the total, then flush and close. A
// failed step closes the stream through Check(), hence the repeated open tests. A second call does
// nothing.
void RunRecorder::Close() {
  if (!out_.is_open()) return;
  FlushQuiet();
  Write(nlohmann::json{{"end", frames_}}.dump());
  if (!out_.is_open()) return;
  out_.flush();
  Check("write");
  if (!out_.is_open()) return;
  // Cleared first, so the message does not carry an errno left by an earlier call.
  errno = 0;
  out_.close();
  if (out_.fail() && failure_.empty()) {
    const int err = errno;
    failure_ = "the record '" + path_ + "' is incomplete: closing it failed" +
               (err ? std::string(" (") + std::strerror(err) + ")" : std::string());
  }
}

namespace {

// Reads one record's lines; each refusal names the line.
class RecordReader {
 public:
  RecordReader(const std::string& name, std::string* error) : name_(name), error_(error) {}

  bool Read(std::string_view text, RunRecord* record) {
    size_t pos = 0;
    bool ended = false;
    record->frames.clear();
    record->header = RecordHeader{};
    while (pos < text.size()) {
      ++line_;
      const size_t nl = text.find('\n', pos);
      const size_t stop = nl == std::string_view::npos ? text.size() : nl;
      const size_t limit = line_ == 1 ? RecordLimits::kFirstLineBytes : RecordLimits::kLineBytes;
      if (stop - pos > limit) return Fail("it is longer than " + std::to_string(limit >> 20) + " MiB");
      const std::string_view line = text.substr(pos, stop - pos);
      pos = nl == std::string_view::npos ? text.size() : nl + 1;
      if (ended) return Fail("lines follow its end");
      // With exceptions off a bad line gives a discarded value, which is not an object, so syntax
      // errors, blank lines and bare numbers are refused together below.
      nlohmann::json j = nlohmann::json::parse(line.begin(), line.end(), nullptr, false);
      if (!j.is_object()) return Fail(line_ == 1 ? "it is not a kivaro record" : "it is damaged");
      if (line_ == 1) {
        if (!Header(j, &record->header)) return false;
      } else if (j.contains("end")) {
        int64_t end = 0;
        if (!Int(j, "end", frames_, frames_, &end)) return false;
        ended = true;
      } else if (!Frame(j, record)) {
        return false;
      }
    }
    if (line_ == 0) return Whole("the file is empty");
    if (!ended) return Whole("it is cut short (no end line)");
    return true;
  }

  bool Whole(const std::string& why) {
    if (error_) *error_ = "cannot replay '" + name_ + "': " + why;
    return false;
  }

 private:
  bool Fail(const std::string& why) { return Whole("line " + std::to_string(line_) + ": " + why); }

  // A whole number from lo to hi, whatever width it was written in.
  bool Int(const nlohmann::json& obj, const char* key, int64_t lo, int64_t hi, int64_t* out) {
    // JSON integers come as signed or unsigned. An unsigned value is compared with hi before its
    // cast counts: 2^64-1 would otherwise turn into -1. hi must not be negative for this
    // comparison.
    auto it = obj.find(key);
    bool ok = it != obj.end() && it->is_number_integer();
    if (ok && it->is_number_unsigned()) {
      const uint64_t u = it->get<uint64_t>();
      ok = u <= static_cast<uint64_t>(hi);
      *out = static_cast<int64_t>(u);
    } else if (ok) {
      *out = it->get<int64_t>();
    }
    ok = ok && *out >= lo && *out <= hi;
    if (!ok) {
      if (lo == hi) return Fail("'" + std::string(key) + "' is damaged: not " + std::to_string(lo));
      return Fail("'" + std::string(key) + "' is damaged: not a whole number from " + std::to_string(lo) + " to " +
                  std::to_string(hi));
    }
    return true;
  }

  bool Header(const nlohmann::json& head, RecordHeader* h) {
    // The magic's type first: value() throws when a number stands where the text belongs.
    auto magic = head.find("record");
    if (magic == head.end() || !magic->is_string() || magic->get<std::string>() != kMagic)
      return Fail("it is not a kivaro record");
    auto version = head.find("version");
    if (version == head.end() || !version->is_number_integer() || !version->is_number_unsigned() ||
        version->get<uint64_t>() != static_cast<uint64_t>(kVersion))
      return Fail("it was written by another version of the recorder");
    auto build = head.find("build");
    // A record from another build is refused even when its format is the same, because changed
    // code could take the same inputs to another state.
    if (build == head.end() || !build->is_string() || build->get<std::string>() != BuildId())
      return Fail("it was recorded by another build of kivaro (" +
                  (build != head.end() && build->is_string() ? build->get<std::string>() : std::string("?")) +
                  ", this is " + BuildId() + ")");
    h->build = build->get<std::string>();
    auto seed = head.find("seed");
    // Int() works in int64_t and could not hold the upper half of the seeds, so the seed is read
    // as unsigned here.
    if (seed == head.end() || !seed->is_number_unsigned())
      return Fail("'seed' is damaged: not a whole number from 0 to 2^64-1");
    h->seed = seed->get<uint64_t>();
    int64_t v = 0;
    if (!Int(head, "clock", 0, engine::Clock::kLatestMs, &v)) return false;
    h->clockMs = v;
    if (!Int(head, "width", 16, 16384, &v)) return false;
    h->width = static_cast<int>(v);
    if (!Int(head, "height", 16, 16384, &v)) return false;
    h->height = static_cast<int>(v);
    auto autoplay = head.find("autoplay");
    if (autoplay == head.end()) return Fail("'autoplay' is missing");
    if (!autoplay->is_null()) {
      if (!Int(head, "autoplay", 1, game::JsonCfg::LevelCount(), &v)) return false;
      h->autoplay = static_cast<int>(v);
    }
    if (head.contains("spend")) {
      if (!head["spend"].is_boolean()) return Fail("'spend' is damaged: not true or false");
      h->spend = head["spend"].get<bool>();
    }
    auto save = head.find("save");
    if (save == head.end() || !(save->is_null() || save->is_string()))
      return Fail("'save' is damaged: not a text or null");
    if (save->is_string()) h->save = save->get<std::string>();
    return true;
  }

  // Checks one frame line against the running count and appends its frames. The first must have f
  // 0; after a line with f 0 and n 100 the next must have f 100.
  bool Frame(const nlohmann::json& j, RunRecord* record) {
    int64_t v = 0;
    if (!Int(j, "f", frames_, frames_, &v)) return false;
    RecordFrame f;
    if (!Int(j, "ms", 0, RecordLimits::kFrameMs, &v)) return false;
    f.ms = static_cast<int>(v);
    if (j.contains("begin")) {
      if (!Int(j, "begin", 1, game::JsonCfg::LevelCount(), &v)) return false;
      f.beginLevel = static_cast<int>(v);
    }
    if (j.contains("ev")) {
      const nlohmann::json& ev = j["ev"];
      if (!ev.is_array()) return Fail("'ev' is damaged: not a list of events");
      if (static_cast<int64_t>(ev.size()) > RecordLimits::kEvents - events_)
        return Fail("the record holds more than " + std::to_string(RecordLimits::kEvents) + " events");
      events_ += static_cast<int64_t>(ev.size());
      f.events.reserve(ev.size());
      for (size_t i = 0; i < ev.size(); ++i) {
        engine::InputEvent e{engine::InputEventType::PointerDown, engine::Vec2(0, 0)};
        if (!Event(ev[i], &e)) return Fail("event " + std::to_string(i + 1) + " is damaged or out of range");
        f.events.push_back(e);
      }
    }
    int64_t count = 1;
    if (j.contains("n")) {
      if (!f.events.empty() || f.beginLevel) return Fail("it is damaged: a run of quiet frames has events or a level");
      if (!Int(j, "n", 1, std::numeric_limits<int64_t>::max(), &count)) return false;
    }
    // n may be as large as int64_t allows, so frames_ + count could overflow; the subtraction
    // cannot, since frames_ stays between 0 and kFrames. Testing before the insert also keeps a
    // huge n from taking memory.
    if (count > RecordLimits::kFrames - frames_) {
      return Fail("the record holds more than " + std::to_string(RecordLimits::kFrames) + " frames");
    }
    record->frames.insert(record->frames.end(), static_cast<size_t>(count), f);
    frames_ += count;
    return true;
  }

  static bool Number(const nlohmann::json& j, double bound, float* out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > bound) return false;
    *out = static_cast<float>(d);
    return true;
  }

  static bool Small(const nlohmann::json& j, int hi, int* out) {
    if (!j.is_number_unsigned() || j.get<uint64_t>() > static_cast<uint64_t>(hi)) return false;
    *out = static_cast<int>(j.get<uint64_t>());
    return true;
  }

  static bool Event(const nlohmann::json& j, engine::InputEvent* e) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 5)) return false;
    int type = 0;
    // WindowRestored is the highest type number taken, as right is for keys below; an enumerator
    // added after either is refused until its bound moves.
    if (!Small(j[0], static_cast<int>(engine::InputEventType::WindowRestored), &type)) return false;
    e->type = static_cast<engine::InputEventType>(type);
    if (!Number(j[1], RecordLimits::kPosition, &e->position.x) || !Number(j[2], RecordLimits::kPosition, &e->position.y))
      return false;
    if (j.size() == 5) {
      int key = 0;
      if (!Small(j[3], static_cast<int>(engine::Key::right), &key)) return false;
      e->key = static_cast<engine::Key>(key);
      if (!Number(j[4], RecordLimits::kWheel, &e->wheel)) return false;
    }
    return true;
  }

  const std::string& name_;
  std::string* error_;
  int64_t line_ = 0, frames_ = 0, events_ = 0;
};

}  // namespace

bool ReadRecordText(std::string_view text, const std::string& name, RunRecord* record, std::string* error) {
  return RecordReader(name, error).Read(text, record);
}

bool ReadRecord(const std::string& path, RunRecord* record, std::string* error) {
  RecordReader reader(path, error);
  // Not blocking: a FIFO or a terminal is refused below instead of waiting for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return reader.Whole(std::string("the file cannot be read (") + std::strerror(errno) + ")");
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  // Tested on the open descriptor and not on the path, so the file checked is the file read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return reader.Whole("it is not a regular file");
  if (st.st_size > RecordLimits::kFileBytes)
    return reader.Whole("it is larger than " + std::to_string(RecordLimits::kFileBytes >> 20) + " MiB");
  std::string text(static_cast<size_t>(st.st_size), '\0');
  size_t got = 0;
  // read() may return less than asked for, so it goes on until st_size bytes are in; bytes
  // appended after fstat() are left out.
  while (got < text.size()) {
    const ssize_t n = ::read(fd, text.data() + got, text.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return reader.Whole(std::string("the file cannot be read (") + std::strerror(errno) + ")");
    if (n == 0) break;  // shortened while read: what is there is checked like any other
    got += static_cast<size_t>(n);
  }
  text.resize(got);
  return ReadRecordText(text, path, record, error);
}

}  // namespace app
