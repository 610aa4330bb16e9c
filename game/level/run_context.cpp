/*
 * Keeps the one run in a function-local static slot: Get fills it when empty, Current only looks,
 * and End empties it.
 */
#include "game/level/run_context.h"

#include <memory>

namespace game {
namespace {
std::unique_ptr<RunContext>& Slot() {
  static std::unique_ptr<RunContext> run;
  return run;
}
}  // namespace

RunContext& RunContext::Get() {
  std::unique_ptr<RunContext>& run = Slot();
  if (!run) run = std::make_unique<RunContext>();
  return *run;
}

RunContext* RunContext::Current() { return Slot().get(); }

void RunContext::End() { Slot().reset(); }

}  // namespace game
