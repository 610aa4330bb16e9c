/*
 * Reads and writes the player handle held by the run context. Set goes through RunContext::Get and
 * so may start a run, while Get and Reset use Current and never do; the other queries build on Get
 * and have a fallback for a missing player.
 */
#include "game/level/run_player.h"

#include "game/common/util.h"
#include "game/level/run_context.h"
#include "game/level/seg_mgr.h"

namespace game {
namespace {
// The player belongs to the run in progress: it is forgotten when the run ends.
engine::Ref<engine::GameObject>& Player() { return RunContext::Get().player; }
}  // namespace

void RunPlayer::Set(engine::GameObject* player) { Player() = player; }

engine::GameObject* RunPlayer::Get() {
  RunContext* run = RunContext::Current();
  engine::GameObject* g = run ? run->player.Get() : nullptr;
  return g && !g->IsDestroyed() ? g : nullptr;
}

engine::Vec3 RunPlayer::Position() {
  engine::GameObject* g = Get();
  return g ? g->transform().position() : engine::Vec3(0);
}

engine::Quat RunPlayer::Rotation() {
  engine::GameObject* g = Get();
  return g ? g->transform().rotation() : engine::Euler(0, 90, 0);
}

// Climbs from the object through its parents until it meets the player; a null object or a missing
// player gives false.
bool RunPlayer::Is(const engine::GameObject* obj) {
  engine::GameObject* p = Get();
  for (const engine::GameObject* g = obj; g && p; g = g->parent())
    if (g == p) return true;
  return false;
}

float RunPlayer::Drift() { return PhysicsUtil::GetTranslateValue(kMoveSpeed); }

void RunPlayer::Reset() {
  if (RunContext* run = RunContext::Current()) run->player.Reset();
}

void ResetLevelState() {
  RunPlayer::Reset();
  ResetMissingSegmentLog();
}

}  // namespace game
