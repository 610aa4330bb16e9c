#pragma once
// The script driver of --script: one command per line, '#' starts a comment, coordinates in
// stage units (750 across). Scripts run on the virtual clock, 20 ms per frame. Other
// modules add commands (dump-save, dump-run, screenshot) with RegisterScriptCommand.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/platform.h"

namespace app {

struct ScriptContext {
  engine::Engine& engine;
  engine::IPlatform& platform;
  std::ostream& out;   // dump-ui and other dumps
  int line = 0;        // the current line number
  bool quit = false;   // set by a command to end the script successfully
  // Runs `n` frames of 20 ms.
  void Frames(int n);
};

// Returns false with a message to stop the script (the driver adds the line number).
using ScriptCommand = std::function<bool(ScriptContext& ctx, const std::vector<std::string>& args, std::string* error)>;

// Adds or replaces a command. Call before RunScript (static registration is fine).
void RegisterScriptCommand(const std::string& name, ScriptCommand handler);
bool HasScriptCommand(const std::string& name);

// Runs a script from a stream; the exit status: 0 done or quit, 1 an error (message on err).
int RunScriptStream(engine::Engine& engine, engine::IPlatform& platform, std::istream& in, std::ostream& out,
                    std::ostream& err);

// One JSON object per shown node of the canvas, topmost last (the dump-ui lines). With `layout`
// (dump-layout) each also gives its parent's index among them and, for a text, the rectangle
// its glyphs cover (`ink`), and the screens' 3D models follow as lines of kind "model".
std::vector<std::string> DumpUiLines(bool layout = false);

}  // namespace app
