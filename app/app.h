#pragma once
// The application: picks the backend from the options, builds the start scene and runs
// the frame loop (or the script driver).
#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "engine/core/engine.h"
#include "engine/platform/platform.h"

namespace app {

// The backend for these options: headless, a desktop window, or an offscreen surface.
// Returns nullptr with a message when none can run (app/platform_factory.cpp).
std::unique_ptr<engine::IPlatform> CreatePlatform(const Options& options, std::string* error);

// Builds the start scene (canvas object with the shell, main camera, light) (app/start_scene.cpp).
void BuildStartScene(engine::Engine& engine, const Options& options);

// The system's language tag (LC_ALL, else LC_MESSAGES, else LANG; the web page sets LANG from
// the browser's language), which only a player's own run follows: "" for --headless, --script,
// --autoplay, --replay, --frames and --gallery, which start in Chinese unless --lang says
// otherwise, whatever the machine's locale (app/start_scene.cpp).
std::string SystemLanguage(const Options& options);

// Runs the script of --script; returns the exit status (app/script_driver.cpp).
int RunScript(engine::Engine& engine, engine::IPlatform& platform, const Options& options);

// --autoplay LEVEL: the built-in player's loop and summary line (app/autoplay_driver.cpp).
int RunAutoplay(engine::Engine& engine, engine::IPlatform& platform, const Options& options, uint64_t seed);
struct RunRecord;
// --replay FILE: the record's frames and input, then the same summary line.
int RunReplay(engine::Engine& engine, engine::IPlatform& platform, const Options& options, const RunRecord& record);
// Begins a run of `level` as start-level does (and notes it in a record being written).
void BeginLevel(int level);
}  // namespace app
namespace game {
struct AutoplayResult;
}
namespace app {
// The built-in player's one-line JSON summary (app/autoplay_driver.cpp).
std::string AutoplaySummary(const game::AutoplayResult& r, uint64_t seed, uint64_t steps, double wallSeconds);

// Writes `bytes` as the whole file and reads it back; false with a message when it did not land
// (a full or read-only disk).
bool WriteWholeFile(const std::filesystem::path& file, const std::string& bytes, std::string* error);

// Milliseconds of a clock that never steps back, for pacing frames.
double MonotonicMs();

// Runs kivaro with parsed options; returns the process exit status.
int Run(const Options& options);

// One frame of `ms` milliseconds: moves a manual clock and runs the engine. With `draw` false
// the frame is played but neither rendered nor shown (the catch-up of a slow frame).
void StepFrame(engine::Engine& engine, engine::IPlatform& platform, int ms, bool draw = true);

}  // namespace app
