#include "game/player/player_bullet.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "framework/object_util.h"
#include "framework/timer.h"
#include "game/common/util.h"
#include "game/enemy/enemy_base.h"
#include "game/level/game_config.h"
#include "game/player/player_combat_module.h"
#include "game/player/player_control_module.h"
#include "game/player/player_sc.h"
#include "game/level/global_sc.h"
#include "game/common/destroy_after.h"
#include "game/level/run_context.h"

namespace game {
namespace {

// Forward at the bullet speed plus the run's drift, in world space.
void Fly(engine::Transform& t) {
  engine::Vec3 f = t.forward();
  const float len = glm::length(f);
  // Unit length keeps the speed independent of the axis's scale; a zero axis is left alone to
  // avoid dividing by zero.
  if (len > 0) f /= len;
  t.Translate(f * GameConfig::playerBulletSpeed +
              engine::Vec3(PhysicsUtil::GetTranslateValue(PlayerControlConfig::moveSpeed), 0, 0));
}

// Hurts the enemy behind `other` through the player's combat; false when it is no enemy.
bool HitEnemy(engine::Collider* other, engine::GameObject* bullet, int32_t damage, bool element, WeaponType type) {
  if (!other || !other->gameObject()) return false;
  engine::GameObject* enemy = other->gameObject();
  // The collider may sit on a child object, so the enemy is searched for up the parents.
  if (!enemy->GetComponentInParent<EnemyBase>()) return false;
  enemy = enemy->GetComponentInParent<EnemyBase>()->gameObject();
  PlayerSc* sc = globalSc::playerSc.Get();
  // Without a player or combat module the projectile is still used up, but deals no damage.
  if (!sc || !sc->combatModule) return true;
  const engine::Vec3 hitPos = other->ClosestPoint(bullet->transform().position());
  sc->combatModule->TakeDamage(enemy, damage, element);
  sc->combatModule->AddStrikePar(hitPos, enemy, static_cast<int32_t>(type));
  return true;
}

// The run's part: its darts, each until it is freed.
struct PlayerBulletList {
  std::vector<engine::Ref<PlayerBullet>> darts;
};

}  // namespace

void PlayerBullet::Awake() {
  std::vector<engine::Ref<PlayerBullet>>& darts = RunContext::Get().Part<PlayerBulletList>().darts;
  // Freed darts read empty: drop them now and then, so a long run keeps a short list.
  if (darts.size() >= 64 && darts.size() % 64 == 0)
    darts.erase(std::remove_if(darts.begin(), darts.end(), [](const auto& r) { return !r.Get(); }), darts.end());
  darts.emplace_back(this);
}

int32_t PlayerBullet::LiveCount() {
  const PlayerBulletList* list = RunContext::CurrentPart<PlayerBulletList>();
  if (!list) return 0;
  return static_cast<int32_t>(std::count_if(list->darts.begin(), list->darts.end(), [](const auto& r) { return r.Get() != nullptr; }));
}

void PlayerBullet::Start() { DestroyAfterFrames(gameObject(), 180); }

void PlayerBullet::FixedUpdate() { Fly(transform()); }

void PlayerBullet::OnTriggerEnter(engine::Collider* other) {
  if (hit_) return;  // one enemy per dart, even when two are entered in the same step
  if (!HitEnemy(other, gameObject(), damage, false, WeaponType::dart)) return;
  hit_ = true;
  pexa::GameObject3D::DestroyObj(gameObject());
}

void FireBullet::Start() {
  DestroyAfterFrames(gameObject(), 180);
  transform().Translate(engine::Vec3(0, 3.6f, 0));
}

void FireBullet::FixedUpdate() {
  Fly(transform());
  // Runs for curFrame 0 to 118: 119 steps of 0.03 lower the shot by 3.57, nearly undoing the 3.6
  // rise in Start.
  if (curFrame < 119) transform().Translate(engine::Vec3(0, -0.03f, 0));
  ++curFrame;
}

void FireBullet::OnTriggerEnter(engine::Collider* other) {
  if (hit_) return;
  if (!HitEnemy(other, gameObject(), damage, true, WeaponType::other)) return;
  hit_ = true;
  pexa::GameObject3D::DestroyObj(gameObject());
}

}  // namespace game
