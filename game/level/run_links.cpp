#include "game/level/run_links.h"

#include "game/level/stand_ins.h"

namespace game {

RunLinks::RunLinks()
    : addEnemyBehavior([](engine::GameObject* enemy, int32_t) {
        if (enemy) enemy->AddComponent<StandInEnemySc>();
      }),
      addBuffCore([](engine::GameObject* core) {
        if (core) core->AddComponent<StandInBuffCore>();
      }) {}

}  // namespace game
