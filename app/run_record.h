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

class RunRecorder {
 public:
  bool Open(const std::string& path, const RecordHeader& header, std::string* error);
  // A level begun between frames; written with the next frame.
  void BeginLevel(int level) { pendingLevel_ = level; }
  void Frame(int ms, const std::vector<engine::InputEvent>& events);
  void Close();
  bool open() const { return out_.is_open(); }

 private:
  void FlushQuiet();

  std::ofstream out_;
  int64_t frames_ = 0;
  int64_t quietStart_ = 0, quiet_ = 0;
  int quietMs_ = 0;
  int pendingLevel_ = 0;
};

// Reads a record; false with a message for a file that cannot be read, is damaged or cut
// short, or comes from another build.
bool ReadRecord(const std::string& path, RunRecord* record, std::string* error);

// The recorder of this process while --record is on (null otherwise).
RunRecorder* ActiveRecorder();
void SetActiveRecorder(RunRecorder* recorder);

}  // namespace app
