/*
 * Fills the shared RunContext with callbacks, so the run can heal the player, refresh the life
 * bar, change shadows and read stats without holding the player itself. LinkPlayerToRun has to be
 * called before the run uses them.
 */
#include "game/player/player_links.h"
#include "game/level/run_context.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "game/player/buff_core.h"
#include "game/player/player_bullet.h"
#include "game/player/player_sc.h"
#include "game/level/global_sc.h"

namespace game {
namespace {

template <class F>
std::function<void()> OnPlayer(F f) {
  // Looks the player up at each call, not when linking, so the callbacks follow a replaced player
  // and do nothing without a live one.
  return [f] {
    if (PlayerSc* sc = globalSc::playerSc.Get(); sc && !sc->IsDestroyed()) f(*sc);
  };
}

}  // namespace

void LinkPlayerToRun() {
  RunContext& run = RunContext::Get();
  run.combatTalentRecoverHp = OnPlayer([](PlayerSc& sc) { sc.playerData.CombatTalentRecoverHp(); });
  run.refreshHpShow = OnPlayer([](PlayerSc& sc) {
    if (sc.combatModule) sc.combatModule->FreshHpShow();
  });
  run.getHeart = OnPlayer([](PlayerSc& sc) { sc.playerData.GetHeart(); });
  run.drainHp = OnPlayer([](PlayerSc& sc) { sc.playerData.DrainHp(); });
  run.combatAddShadow = OnPlayer([](PlayerSc& sc) {
    if (sc.buffModule) sc.buffModule->CombatAddShadow();
  });
  run.parkourRemoveShadow = OnPlayer([](PlayerSc& sc) {
    if (sc.buffModule) sc.buffModule->ParkourRemoveShadow();
  });
  // Takes an argument, so it can't use OnPlayer and repeats its check; without a live player the
  // JSON stays unchanged.
  run.dump.playerStats = [](RunDumpHooks::Json& p) {
    PlayerSc* sc = globalSc::playerSc.Get();
    if (!sc || sc->IsDestroyed()) return;
    p["hp"] = sc->playerData.hp;
    p["maxHp"] = sc->playerData.maxHp();
    // The same test as the attack's: more than 0.3 off the ground's level.
    p["airborne"] = std::fabs(sc->transform().position().y) > 0.3f;
  };
  run.dump.playerBullets = [] { return PlayerBullet::LiveCount(); };
  LinkBuffsToRun(run);
}

}  // namespace game
