/*
 * Writes a timed line per shown frame and names the run phase that goes into it. Swapped does
 * nothing until Open has succeeded, and it reads the phase from the live game state at the moment
 * of the call. The active log is a plain pointer shared through a getter and a setter.
 */
#include "app/frame_log.h"

#include <chrono>

#include "game/autoplay/autoplay_screens.h"
#include "game/level/level_mgr.h"
#include "game/level/global_sc.h"

namespace app {
namespace {
FrameLog* gActive = nullptr;
}

FrameLog::~FrameLog() {
  if (file_) std::fclose(file_);
}

bool FrameLog::Open(const std::string& file, std::string* error) {
  file_ = std::fopen(file.c_str(), "w");
  if (!file_) {
    if (error) *error = "cannot write the frame log '" + file + "'";
    return false;
  }
  std::fputs("# kivaro frame log: monotonic_ms phase physics_steps time_scale\n", file_);
  return true;
}

void FrameLog::Swapped(const engine::Engine& engine) {
  if (!file_) return;
  using namespace std::chrono;
  double ms = duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
  std::fprintf(file_, "%.3f %s %llu %g\n", ms, FramePhase(), static_cast<unsigned long long>(engine.fixedStepCount()),
               static_cast<double>(engine.timeScale()));
  std::fflush(file_);  // a measurement that is stopped from outside keeps every line
}

// The buff card is looked for first, so a choice shown during combat counts as buff; the getBuff
// step with no card found counts as combat.
const char* FramePhase() {
  engine::Vec2 card;
  if (game::AutoplayScreens::BestBuffCard(&card)) return "buff";
  game::LevelMgr* level = game::globalSc::levelMgr.Get();
  if (!level || level->IsDestroyed()) return "other";
  switch (level->curStep) {
    case game::SegStep::normalRun:
      return "parkour";
    case game::SegStep::enterCombat:
    case game::SegStep::combatCameraPrepare:
    case game::SegStep::combat:
    case game::SegStep::getBuff:
      return "combat";
    default:
      return "other";
  }
}

FrameLog* ActiveFrameLog() { return gActive; }
// Takes no ownership, and the destructor does not reset it: set null before the active log is
// destroyed.
void SetActiveFrameLog(FrameLog* log) { gActive = log; }

}  // namespace app
