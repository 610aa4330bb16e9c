#pragma once
// --frame-log FILE: one line per shown frame, written right after the buffer swap, for
// measuring frame times (tools/frametime/). A line is
//   <monotonic ms> <phase> <physics steps so far> <time scale>
// with the phase one of parkour, combat, buff (a buff choice on screen) or other (menus,
// loading, result screens). The file starts with a line beginning with '#'.
#include <cstdio>
#include <string>

#include "engine/core/engine.h"

namespace app {

class FrameLog {
 public:
  FrameLog() = default;
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  // False with a message when the file cannot be written.
  bool Open(const std::string& file, std::string* error);
  bool open() const { return file_ != nullptr; }
  // After the swap of a shown frame.
  void Swapped(const engine::Engine& engine);

 private:
  std::FILE* file_ = nullptr;
};

// The run phase the frame shows: "parkour", "combat", "buff" or "other".
const char* FramePhase();

// The log StepFrame writes to, if any.
FrameLog* ActiveFrameLog();
void SetActiveFrameLog(FrameLog* log);

}  // namespace app
