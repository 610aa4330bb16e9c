#include "game/level/run_links.h"

#include "game/level/stand_ins.h"

namespace game {

std::function<void(engine::GameObject*, int32_t)> RunLinks::addEnemyBehavior;
std::function<bool(const engine::GameObject*)> RunLinks::isBornEnd;
std::function<void(engine::GameObject*)> RunLinks::addBuffCore;

namespace {
// The defaults are in place before anything runs, and again after every reset.
const bool kDefaults = [] {
  RunLinks::ResetLinks();
  return true;
}();
}  // namespace

void RunLinks::ResetLinks() {
  (void)kDefaults;
  addEnemyBehavior = [](engine::GameObject* enemy, int32_t) {
    if (enemy) enemy->AddComponent<StandInEnemySc>();
  };
  isBornEnd = nullptr;
  addBuffCore = [](engine::GameObject* core) {
    if (core) core->AddComponent<StandInBuffCore>();
  };
}

}  // namespace game
