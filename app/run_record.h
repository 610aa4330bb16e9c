#pragma once
// Recorded runs (--record FILE, --replay FILE): JSON lines. The first line holds the build,
// seed, clock start, screen size and the save file as it was at the start; then one line per
// rendered frame with its wall-clock delta, the input events of that frame, and a level begun
// before it (a run of quiet frames of one length is one line with its count "n"); the last
// line closes the file. A replay feeds the same deltas and events to the
// same build and so reaches the same state.
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/input.h"

namespace app {

struct RecordHeader {
  std::string build;
  uint64_t seed = 0;
  int64_t clockMs = 0;
  int width = 0, height = 0;
  std::optional<int> autoplay;
  bool spend = false;  // --autoplay-spend: the bot spent the save before the level and after it
  std::optional<std::string> save;  // the save file's bytes; none when there was no file
};

struct RecordFrame {
  int ms = 20;
  int beginLevel = 0;  // a level begun (start-level, the bot) before this frame, or 0
  std::vector<engine::InputEvent> events;
};

struct RunRecord {
  RecordHeader header;
  std::vector<RecordFrame> frames;
};

// This executable's identity: a record only replays on the build that wrote it.
const std::string& BuildId();

// What a replay reads at most. Every record the game writes is far inside these: an hour in a
// window at 60 fps is 216,000 frames, and the first line holds a save of at most 16 MiB.
struct RecordLimits {
  static constexpr int64_t kFileBytes = int64_t{256} << 20;
  static constexpr size_t kFirstLineBytes = size_t{40} << 20;  // the save, its quotes escaped
  static constexpr size_t kLineBytes = size_t{1} << 20;
  static constexpr int64_t kFrames = 2000000;
  static constexpr int64_t kEvents = 8000000;
  static constexpr int kFrameMs = 1000;          // a frame's time (windows clamp theirs to 100)
  static constexpr double kPosition = 1000000;   // |x|, |y| of an event in device pixels
  static constexpr double kWheel = 1000;         // |notches| of one wheel event
};

class RunRecorder {
 public:
  // False when the file cannot be created. A write that fails later (a full disk) does not stop
  // the run: the recorder stops writing and failed() tells.
  bool Open(const std::string& path, const RecordHeader& header, std::string* error);
  // A level begun between frames; written with the next frame.
  void BeginLevel(int level) { pendingLevel_ = level; }
  void Frame(int ms, const std::vector<engine::InputEvent>& events);
  void Close();
  bool open() const { return out_.is_open(); }
  bool failed() const { return !failure_.empty(); }
  // The failure's message, once: true the first time it is asked after a write failed.
  bool TakeFailure(std::string* message);

 private:
  void FlushQuiet();
  void Write(const std::string& line);
  void Check(const char* what);

  std::ofstream out_;
  std::string path_, failure_;
  bool failureTaken_ = false;
  int64_t frames_ = 0;
  int64_t quietStart_ = 0, quiet_ = 0;
  int quietMs_ = 0;
  int pendingLevel_ = 0;
};

// Reads a record; false with a message for a file that cannot be read, is not a regular file,
// passes the limits, is damaged, holds a value out of range, is cut short, or comes from another
// build. Messages name the file and the line.
bool ReadRecord(const std::string& path, RunRecord* record, std::string* error);
// The same on the file's bytes (`name` is only for the messages).
bool ReadRecordText(std::string_view text, const std::string& name, RunRecord* record, std::string* error);

// The recorder of this process while --record is on (null otherwise).
RunRecorder* ActiveRecorder();
void SetActiveRecorder(RunRecorder* recorder);

}  // namespace app
