/*
 * Gives enemies a single way to reach the run around them: its numbers and lists, the player, the
 * pickups and the layer for their bars. NoRun answers each call with a neutral value or does
 * nothing, and LevelRun replaces those answers with the real run controller and player. LevelRun
 * looks both up afresh on each call and keeps no pointers, so it carries on from one run to the
 * next and also works between runs. Get returns the installed run if there is one, else the one
 * shared LevelRun.
 */
#include "game/enemy/enemy_run.h"

#include "framework/stage.h"
#include "game/common/util.h"
#include "game/level/level_mgr.h"
#include "game/level/pickups.h"
#include "game/level/run_player.h"
#include "game/player/player_sc.h"
#include "game/screens/game_view.h"
#include "game/shell/global_sc.h"

namespace game {

namespace {

// Outside a run: enemies keep to themselves; nothing is listed, nobody is hit.
class NoRun : public EnemyRun {
 public:
  // Level and stage count from 1; EnemyDataMgr treats 0 as outside its tables.
  int32_t CurGameLevel() override { return 1; }
  int32_t CurSegNum() override { return 1; }
  std::string LevelSegStr() override { return "1-1"; }
  // Null rather than an empty list, so callers must check before they use it.
  EnemyList* Enemies() override { return nullptr; }
  engine::Vec3 GetRndEnemyBornPos() override { return engine::Vec3(0); }
  engine::Vec3 GetRndEmptyBornPos() override { return engine::Vec3(0); }
  void AddScroll() override {}
  engine::GameObject* Player() override { return nullptr; }
  void PlayerBeenHit(int32_t) override {}
  void AddStrikePar(const engine::Vec3&, engine::GameObject*, int32_t) override {}
  void AddComboHits(int32_t) override {}
  bool PlayerHasShield() override { return false; }
  void PlayerRemoveShield() override {}
  void PlayerAddShield() override {}
  void AddHeart(engine::GameObject*) override {}
  void AddCoin(engine::GameObject*, int32_t, bool) override {}
  void AddDeathFx(engine::GameObject*) override {}
  pexa::Image2D* BarRoot() override { return nullptr; }
};

// A run of the game: the run controller, its player and pickups.
class LevelRun : public NoRun {
 public:
  static LevelMgr* Level() {
    LevelMgr* l = globalSc::levelMgr.Get();
    // The global may still lead to a controller already marked destroyed; that counts as having
    // none.
    return l && !l->IsDestroyed() ? l : nullptr;
  }
  int32_t CurGameLevel() override { return Level() ? Level()->curGameLevel : 1; }
  int32_t CurSegNum() override { return Level() ? Level()->curSegNum() : 1; }
  std::string LevelSegStr() override { return Level() ? Level()->LevelSegStr() : NoRun::LevelSegStr(); }
  // Points into the controller itself, so it is good only while that controller lives and should
  // be fetched again rather than stored.
  EnemyList* Enemies() override { return Level() ? &Level()->enemyList : nullptr; }
  engine::Vec3 GetRndEnemyBornPos() override { return Level() ? Level()->GetRndEnemyBornPos() : engine::Vec3(0); }
  engine::Vec3 GetRndEmptyBornPos() override { return Level() ? Level()->GetRndEmptyBornPos() : engine::Vec3(0); }
  void AddScroll() override {
    if (LevelMgr* l = Level()) ++l->levelScrollNum;
  }
  engine::GameObject* Player() override { return RunPlayer::Get(); }
  static PlayerCombatModule* Combat() {
    PlayerSc* sc = globalSc::playerSc.Get();
    // The player keeps ownership of the module. The result is null without a living player, and
    // also when the player has no such module.
    return sc && !sc->IsDestroyed() ? sc->combatModule.get() : nullptr;
  }
  void PlayerBeenHit(int32_t damage) override {
    if (PlayerCombatModule* c = Combat()) c->BeenHit(damage, true, false);
  }
  void AddStrikePar(const engine::Vec3& hitPos, engine::GameObject* hitObj, int32_t weaponType) override {
    if (PlayerCombatModule* c = Combat()) c->AddStrikePar(hitPos, hitObj, weaponType);
  }
  void AddComboHits(int32_t n) override {
    if (PlayerCombatModule* c = Combat()) c->doubleHitTime += n;
  }
  static PlayerBuffModule* Buffs() {
    PlayerSc* sc = globalSc::playerSc.Get();
    return sc && !sc->IsDestroyed() ? sc->buffModule.get() : nullptr;
  }
  // The three shield calls must use the same key, "Shield", or a shield added by one would not be
  // found by the others.
  bool PlayerHasShield() override { return Buffs() && Buffs()->PlayerHasPatchPar("Shield"); }
  void PlayerRemoveShield() override {
    if (PlayerBuffModule* b = Buffs()) b->PlayerRemovePatchPar("Shield");
  }
  void PlayerAddShield() override {
    if (PlayerBuffModule* b = Buffs()) b->PlayerAddPatchPar("Shield");
  }
  // The heart must not be null. It gets its pickup behaviour even without a controller; only the
  // listing is skipped then.
  void AddHeart(engine::GameObject* heart) override {
    auto* sc = heart->AddComponent<HeartSc>();
    if (LevelMgr* l = Level()) l->heartScList.push_back(sc);
  }
  void AddCoin(engine::GameObject* coin, int32_t value, bool counts) override {
    auto* sc = coin->AddComponent<CoinSc>();
    sc->curCoinNum = value;
    sc->isGetCoin = counts;
    if (LevelMgr* l = Level()) l->coinScList.push_back(sc);
  }
  void AddDeathFx(engine::GameObject* fx) override { fx->AddComponent<DiedParSc>(); }
  // The HUD's information layer, under the controls and every screen; the stage without one.
  pexa::Image2D* BarRoot() override {
    // The view can exist while its layer is still null, so both are checked before falling back to
    // the stage.
    if (GameView* v = globalSc::gameView.Get(); v && !v->IsDestroyed() && v->pr()) return v->pr();
    return pexa::Stage::stageSp.Get();
  }
};

// Created on first use, so Install works even if called while other statics are still being set
// up.
std::shared_ptr<EnemyRun>& Installed() {
  static std::shared_ptr<EnemyRun> run;
  return run;
}

}  // namespace

// Static, so the drift is the same whichever run is installed; it comes from the nominal running
// speed, not from the player's actual movement.
float EnemyRun::WorldDrift() { return PhysicsUtil::GetTranslateValue(RunPlayer::kMoveSpeed); }

// Use the reference at once and do not store it: a later Install can release the last owner of the
// run it refers to.
EnemyRun& EnemyRun::Get() {
  static LevelRun levelRun;
  if (auto& r = Installed()) return *r;
  return levelRun;
}

void EnemyRun::Install(std::shared_ptr<EnemyRun> run) { Installed() = std::move(run); }

}  // namespace game
