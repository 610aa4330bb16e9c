/*
 * Joins the enemy, player, level and screen code at the one place that includes them all. LevelRun
 * answers the enemies' questions from the run controller and the player's modules, and
 * GameRunScreens passes the player's events to the HUD and result views. Both look their targets
 * up through globals at each call and hold no pointers of their own. WireGame hands over component
 * registration, while WireRun puts fresh adapters into the current run context.
 */
#include "game/flow/run_wiring.h"

#include <memory>
#include <string>

#include "framework/stage.h"
#include "game/level/global_sc.h"
#include "game/common/resource_mgr.h"
#include "game/enemy/enemy_behavior_registry.h"
#include "game/enemy/enemy_links.h"
#include "game/enemy/enemy_run.h"
#include "game/level/level_components.h"
#include "game/level/level_mgr.h"
#include "game/level/pickups.h"
#include "game/level/run_player.h"
#include "game/player/player_sc.h"
#include "game/player/run_views.h"
#include "game/screens/hurt_flash.h"
#include "game/screens/game_end_views.h"
#include "game/screens/game_view.h"

namespace game {
namespace {

// A run of the game: the run controller, its player and pickups.
class LevelRun : public EnemyRun {
 public:
  // Null both before a controller exists and once it is marked destroyed. The methods below test
  // it and otherwise fall back to the same values as outside a run: level 1, segment 1, "1-1", the
  // origin.
  static LevelMgr* Level() {
    LevelMgr* l = globalSc::levelMgr.Get();
    return l && !l->IsDestroyed() ? l : nullptr;
  }
  int32_t CurGameLevel() override { return Level() ? Level()->curGameLevel : 1; }
  int32_t CurSegNum() override { return Level() ? Level()->curSegNum() : 1; }
  std::string LevelSegStr() override { return Level() ? Level()->LevelSegStr() : std::string("1-1"); }
  EnemyList* Enemies() override { return Level() ? &Level()->enemyList : nullptr; }
  engine::Vec3 GetRndEnemyBornPos() override { return Level() ? Level()->GetRndEnemyBornPos() : engine::Vec3(0); }
  engine::Vec3 GetRndEmptyBornPos() override { return Level() ? Level()->GetRndEmptyBornPos() : engine::Vec3(0); }
  void AddScroll() override {
    if (LevelMgr* l = Level()) ++l->levelScrollNum;
  }
  engine::GameObject* Player() override { return RunPlayer::Get(); }
  // The pointer stays owned by the PlayerSc, so it is fetched for each call and not stored.
  static PlayerCombatModule* Combat() {
    PlayerSc* sc = globalSc::playerSc.Get();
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
  // The test, the removal and the return of the shield must use the same key, or a bullet would
  // find a shield it cannot take away.
  bool PlayerHasShield() override { return Buffs() && Buffs()->PlayerHasPatchPar("Shield"); }
  void PlayerRemoveShield() override {
    if (PlayerBuffModule* b = Buffs()) b->PlayerRemovePatchPar("Shield");
  }
  void PlayerAddShield() override {
    if (PlayerBuffModule* b = Buffs()) b->PlayerAddPatchPar("Shield");
  }
  // The pickup behaviour is added even without a run controller; only the listing is skipped then.
  // The heart itself must not be null.
  void AddHeart(engine::GameObject* heart) override {
    auto* sc = heart->AddComponent<HeartSc>();
    if (LevelMgr* l = Level()) l->heartScList.push_back(sc);
  }
  void AddCoin(engine::GameObject* coin, int32_t value, bool counts) override {
    auto* sc = coin->AddComponent<CoinSc>();
    // Value and flag are set before the coin is listed, so whoever reads the list finds them
    // filled in.
    sc->curCoinNum = value;
    sc->isGetCoin = counts;
    if (LevelMgr* l = Level()) l->coinScList.push_back(sc);
  }
  void AddDeathFx(engine::GameObject* fx) override { fx->AddComponent<DiedParSc>(); }
  // The HUD's information layer, under the controls and every screen; the stage without one.
  pexa::Image2D* BarRoot() override {
    // The view must exist, not be destroyed and have its layer; failing any of these, the bars go
    // on the stage.
    if (GameView* v = globalSc::gameView.Get(); v && !v->IsDestroyed() && v->pr()) return v->pr();
    return pexa::Stage::stageSp.Get();
  }
};

// The HUD and the result screens of a run.
class GameRunScreens : public RunScreens {
 public:
  // The HUD calls below go through this check, so an event that arrives with no live view is
  // dropped.
  static GameView* Hud() {
    GameView* v = globalSc::gameView.Get();
    return v && !v->IsDestroyed() ? v : nullptr;
  }
  pexa::Sprite2D* HudLayer() override { return Hud() ? Hud()->pr() : nullptr; }
  void ShowDoubleHit(int32_t) override {
    if (GameView* v = Hud()) v->PlayerAtkShowDoubleHit();
  }
  void ShowWin() override { GameEndView::Open<GameWinView>(); }
  void ShowFail() override { GameEndView::Open<GameFailView>(); }
  void ShowPlayerHurt() override {
    if (GameView* v = Hud()) HurtFlash::Show(v->pr());
  }
};

// One function for both sets, because WireGame hands the resource manager a single callback.
void RegisterRunComponents() {
  RegisterLevelComponents();
  RegisterEnemyComponents();
}

// Runs WireGame during static initialization; the value itself carries no meaning.
const bool kWired = [] {
  WireGame();
  return true;
}();

}  // namespace

// StageSc::Awake calls this too, so it has to stay harmless when repeated: it passes the same
// function pointer each time.
void WireGame() {
  (void)kWired;
  ResourceMgr::SetComponentRegistration(&RegisterRunComponents);
}

// Must come after the old run has ended, as in StageSc::GameBegin, where ClearStage ends the
// context first; wiring done earlier would be lost with it. It may run before the level and player
// exist, since the adapters look them up only when called.
void WireRun() {
  RunContext& run = RunContext::Get();
  EnemyRun::SetGameRun(std::make_shared<LevelRun>());
  RunViews::SetScreens(std::make_shared<GameRunScreens>());
  LinkEnemiesToRun(run);
}

}  // namespace game
