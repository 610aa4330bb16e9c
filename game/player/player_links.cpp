#include "game/player/player_links.h"
#include "game/level/run_context.h"

#include <cmath>

#include "game/level/run_dump.h"
#include "game/level/run_links.h"
#include "game/player/buff_core.h"
#include "game/player/player_bullet.h"
#include "game/player/player_sc.h"
#include "game/level/global_sc.h"

namespace game {
namespace {

template <class F>
std::function<void()> OnPlayer(F f) {
  return [f] {
    if (PlayerSc* sc = globalSc::playerSc.Get(); sc && !sc->IsDestroyed()) f(*sc);
  };
}

}  // namespace

void LinkPlayerToRun() {
  RunContext::Get().combatTalentRecoverHp = OnPlayer([](PlayerSc& sc) { sc.playerData.CombatTalentRecoverHp(); });
  RunContext::Get().freshHpShow = OnPlayer([](PlayerSc& sc) {
    if (sc.combatModule) sc.combatModule->FreshHpShow();
  });
  RunContext::Get().getHeart = OnPlayer([](PlayerSc& sc) { sc.playerData.GetHeart(); });
  RunContext::Get().drainHp = OnPlayer([](PlayerSc& sc) { sc.playerData.DrainHp(); });
  RunContext::Get().combatAddShadow = OnPlayer([](PlayerSc& sc) {
    if (sc.buffModule) sc.buffModule->CombatAddShadow();
  });
  RunContext::Get().parkourRemoveShadow = OnPlayer([](PlayerSc& sc) {
    if (sc.buffModule) sc.buffModule->ParkourRemoveShadow();
  });
  RunDump::playerStats = [](RunDump::Json& p) {
    PlayerSc* sc = globalSc::playerSc.Get();
    if (!sc || sc->IsDestroyed()) return;
    p["hp"] = sc->playerData.hp;
    p["maxHp"] = sc->playerData.maxHp();
    // The same test as the attack's: more than 0.3 off the ground's level.
    p["airborne"] = std::fabs(sc->transform().position().y) > 0.3f;
  };
  RunDump::playerBullets = [] { return PlayerBullet::LiveCount(); };
  LinkBuffsToRun();
}

}  // namespace game
