/*
 * Keeps one handle to the running player in a function-local static and answers the level's
 * questions about it. Position, Rotation and Is go through Get, which hides a destroyed object, so
 * they fall back to fixed answers once the player is gone.
 */
#include "game/level/run_player.h"

#include "game/common/util.h"
#include "game/level/seg_mgr.h"

namespace game {
namespace {
engine::Ref<engine::GameObject>& Player() {
  static engine::Ref<engine::GameObject> player;
  return player;
}
}  // namespace

void RunPlayer::Set(engine::GameObject* player) { Player() = player; }

engine::GameObject* RunPlayer::Get() {
  engine::GameObject* g = Player().Get();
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

bool RunPlayer::Is(const engine::GameObject* obj) {
  engine::GameObject* p = Get();
  // Climbs from obj through its parents, so a collider two levels below the player still matches;
  // a null obj or no player gives false.
  for (const engine::GameObject* g = obj; g && p; g = g->parent())
    if (g == p) return true;
  return false;
}

float RunPlayer::Drift() { return PhysicsUtil::GetTranslateValue(kMoveSpeed); }

void RunPlayer::Reset() { Player().Reset(); }

void ResetLevelState() {
  RunPlayer::Reset();
  ResetMissingSegmentLog();
}

}  // namespace game
