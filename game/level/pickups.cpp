/*
 * Moves, spins and pays out the small objects of a run. Dropped coins and hearts have no trigger
 * handler: DriftAndReach moves them and measures the distance on each physics step, while
 * level-end and track pickups wait for a collider of the player. Coins end in AddCoins; hearts and
 * the drain orb call hooks of the run context, which are skipped when unset.
 */
#include "game/level/pickups.h"
#include "game/level/run_context.h"

#include <cmath>

#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "framework/bound_calls.h"
#include "framework/object_util.h"
#include "framework/sound.h"
#include "framework/timer.h"
#include "game/level/level_mgr.h"
#include "game/level/run_links.h"
#include "game/level/run_player.h"
#include "game/level/global_sc.h"
#include "game/common/destroy_after.h"

namespace game {
namespace {

void SpinOnce(engine::Transform& t) { t.SetRotation(engine::AngleAxis(10, engine::kUp) * t.rotation()); }

engine::Vec3 Horizontal(const engine::Vec3& v) { return engine::Vec3(v.x, 0, v.z); }

// Both callers ask once, in Awake, so a pickup keeps its answer when the stage changes later.
// Without a level the answer is yes.
bool CanFlyNow() {
  LevelMgr* level = globalSc::levelMgr.Get();
  return !(level && level->isEliteOrBossSeg);
}

// The shared motion of dropped coins and hearts; true when the player is within reach.
bool DriftAndReach(engine::Transform& t, float moveSpeed, bool canFly) {
  engine::Vec3 pos = t.position();
  engine::Vec3 toPlayer = Horizontal(RunPlayer::Position() - pos);
  // Straight above or below the player there is no horizontal direction, and normalizing a zero
  // vector would give NaN.
  engine::Vec3 d = glm::length(toPlayer) > 1e-6f ? glm::normalize(toPlayer) : engine::Vec3(0);
  pos.x += RunPlayer::Drift();
  if (canFly) pos += d * moveSpeed;
  t.SetPosition(pos);
  SpinOnce(t);
  // Step and radius are both moveSpeed, so a flying pickup doesn't jump past a player running at
  // the drift speed: with moveSpeed 1, a gap of 2.5 becomes 1.5, then 0.5, which is within reach.
  return RunPlayer::Get() && glm::length(Horizontal(RunPlayer::Position() - pos)) < moveSpeed;
}

void AddCoins(int32_t n) {
  if (LevelMgr* level = globalSc::levelMgr.Get()) level->gameCoinNum += n;
  if (RunContext::Get().refreshCoin) RunContext::Get().refreshCoin();
}

}  // namespace

void CoinSc::Awake() { canFly = CanFlyNow(); }

void CoinSc::FixedUpdate() {
  if (!DriftAndReach(transform(), moveSpeed, canFly)) return;
  // A coin that doesn't count still passes 0, so it refreshes the display, vanishes and sounds
  // like the others.
  AddCoins(isGetCoin ? curCoinNum : 0);
  pexa::GameObject3D::DestroyObj(gameObject());
  pexa::SoundMgr::PlaySound("getCoin");
}

void HeartSc::Awake() { canFly = CanFlyNow(); }

void HeartSc::FixedUpdate() {
  if (!DriftAndReach(transform(), moveSpeed, canFly)) return;
  if (RunContext::Get().getHeart) RunContext::Get().getHeart();
  pexa::GameObject3D::DestroyObj(gameObject());
  pexa::SoundMgr::PlaySound("getCoin");
}

int32_t EndCoinSc::RollValue(int32_t gameLevel) {
  // At level 2 this is floor(15 × 1.5) = 22, so the coin pays 22, 23 or 24.
  int32_t a = static_cast<int32_t>(std::floor((3 * gameLevel + 9) * 1.5));
  std::vector<float> weights{0.4f, 0.4f, 0.2f};
  return pexa::ArrayUtil::GetRndElementByPerArr(std::vector<int32_t>{a, a + 1, a + 2}, weights);
}

void EndCoinSc::Start() {
  pexa::Bind(this).FrameOnce(engine::Random::Range(1, 30), [](EndCoinSc& sc) {
    pexa::Bind(&sc).FrameLoop(1, [](EndCoinSc& c) { SpinOnce(c.transform()); });
  });
}

void EndCoinSc::OnDestroy() { pexa::Timer::ClearByObj(gameObject()); }

void EndCoinSc::OnTriggerEnter(engine::Collider* other) {
  // The player has colliders on its children too, so several may enter; the IsDestroyed test keeps
  // one coin from paying twice.
  if (!other || !RunPlayer::Is(other->gameObject()) || gameObject()->IsDestroyed()) return;
  LevelMgr* level = globalSc::levelMgr.Get();
  AddCoins(RollValue(level ? level->curGameLevel : 1));
  pexa::GameObject3D::DestroyObj(gameObject());
  pexa::SoundMgr::PlaySound("getCoin");
}

void TrackPickupSc::FixedUpdate() {
  // Only the look: the track's coins spin where they were placed.
  if (!isHeart) SpinOnce(transform());
}

void TrackPickupSc::OnTriggerEnter(engine::Collider* other) {
  if (!other || !RunPlayer::Is(other->gameObject()) || gameObject()->IsDestroyed()) return;
  Collect();
}

void TrackPickupSc::Collect() {
  if (isHeart) {
    if (RunContext::Get().getHeart) RunContext::Get().getHeart();
  } else {
    AddCoins(coinNum);
  }
  pexa::GameObject3D::DestroyObj(gameObject());
  pexa::SoundMgr::PlaySound("getCoin");
}

void DiedParSc::Start() { DestroyAfterFrames(gameObject(), 30); }

void DiedParSc::FixedUpdate() { transform().Translate(engine::Vec3(RunPlayer::Drift(), 0, 0)); }

void DiedParSc::OnDestroy() { pexa::Timer::ClearByObj(gameObject()); }

void HpDrainSc::Start() {
  engine::Vec3 p = transform().position();
  transform().SetPosition(engine::Vec3(p.x, objHeight, p.z));
}

void HpDrainSc::FixedUpdate() {
  engine::Vec3 h = Horizontal(RunPlayer::Position() - transform().position());
  if (glm::length(h) > 1e-6f)
    transform().SetRotation(engine::FromToRotation(transform().forward(), h) * transform().rotation());
  // At 1.2 per step, a gap of 3.0 to a player running at the drift speed shrinks to 1.8, then 0.6;
  // the third step finds it below moveSpeed and heals.
  if (glm::length(h) >= moveSpeed) {
    transform().Translate(glm::normalize(h) * moveSpeed + engine::Vec3(RunPlayer::Drift(), 0, 0));
    return;
  }
  pexa::GameObject3D::DestroyObj(gameObject());
  if (RunContext::Get().drainHp) RunContext::Get().drainHp();
}

}  // namespace game
