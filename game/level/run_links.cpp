#include "game/level/run_links.h"

#include "game/level/stand_ins.h"

namespace game {

// These definitions must stay above kDefaults: statics of one source file are initialized in
// order, and a slot constructed later could lose its default.
std::function<void(engine::GameObject*, int32_t)> RunLinks::addEnemyBehavior;
std::function<bool(const engine::GameObject*)> RunLinks::isBornEnd;
std::function<void(engine::GameObject*)> RunLinks::addBuffCore;
std::function<void()> RunLinks::combatAddShadow;
std::function<void()> RunLinks::parkourRemoveShadow;
std::function<void()> RunLinks::combatTalentRecoverHp;
std::function<void()> RunLinks::freshHpShow;
std::function<void()> RunLinks::getHeart;
std::function<void()> RunLinks::drainHp;
std::function<void(const std::string&, bool)> RunLinks::waveText;
std::function<void()> RunLinks::freshCoin;
std::function<void()> RunLinks::openDropView;
std::function<void()> RunLinks::closeDropView;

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
  // While this is empty, bornEnemyList treats every live enemy as born.
  isBornEnd = nullptr;
  addBuffCore = [](engine::GameObject* core) {
    if (core) core->AddComponent<StandInBuffCore>();
  };
  combatAddShadow = nullptr;
  parkourRemoveShadow = nullptr;
  combatTalentRecoverHp = nullptr;
  freshHpShow = nullptr;
  getHeart = nullptr;
  drainHp = nullptr;
  waveText = nullptr;
  freshCoin = nullptr;
  openDropView = nullptr;
  closeDropView = nullptr;
}

}  // namespace game
