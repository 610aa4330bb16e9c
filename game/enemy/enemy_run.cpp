/*
 * Decides which EnemyRun the enemies talk to. Two slots live in the run context, and Get takes the
 * installed one first, then the game's own, then a shared fallback that ignores calls and gives
 * plain values. Callers therefore always have an object to call, but Player, Enemies and BarRoot
 * may still return null.
 */
#include "game/enemy/enemy_run.h"

#include "game/common/util.h"
#include "game/level/run_context.h"
#include "game/level/run_player.h"

namespace game {

namespace {

// Outside a run: enemies keep to themselves; nothing is listed, nobody is hit.
class NoRun : public EnemyRun {
 public:
  int32_t CurGameLevel() override { return 1; }
  int32_t CurSegNum() override { return 1; }
  std::string LevelSegStr() override { return "1-1"; }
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

// The run's part: the run a test installed, and the game's own.
struct EnemyRunSlots {
  std::shared_ptr<EnemyRun> installed;
  std::shared_ptr<EnemyRun> game;
};

}  // namespace

// Derived from the player's move speed, so whatever adds this drift, such as a bullet in
// FixedUpdate, keeps pace with the running world.
float EnemyRun::WorldDrift() { return PhysicsUtil::GetTranslateValue(RunPlayer::kMoveSpeed); }

// Looks the slots up afresh on each call. The reference should not be kept: replacing a slot or
// ending the run can release the object behind it.
EnemyRun& EnemyRun::Get() {
  static NoRun noRun;  // keeps nothing
  if (EnemyRunSlots* slots = RunContext::CurrentPart<EnemyRunSlots>()) {
    if (slots->installed) return *slots->installed;
    if (slots->game) return *slots->game;
  }
  return noRun;
}

void EnemyRun::Install(std::shared_ptr<EnemyRun> run) { RunContext::Get().Part<EnemyRunSlots>().installed = std::move(run); }

void EnemyRun::SetGameRun(std::shared_ptr<EnemyRun> run) { RunContext::Get().Part<EnemyRunSlots>().game = std::move(run); }

}  // namespace game
