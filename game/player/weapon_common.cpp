/*
 * Gives weapons and clones one way to read the run and to strike. Lookups go through the global
 * player and level manager and fall back to zero, false, null or an empty list when these are
 * gone, so callers need no check of their own. Hits pass through Strike into the player's combat
 * module. Contact counting first resolves a collider to its enemy, then limits it to one count per
 * physics step.
 */
#include "game/player/weapon_common.h"

#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/physics/collider.h"
#include "framework/object_util.h"
#include "framework/sound.h"
#include "framework/timer.h"
#include "game/common/util.h"
#include "game/enemy/enemy_base.h"
#include "game/level/game_config.h"
#include "game/level/level_mgr.h"
#include "game/level/run_context.h"
#include "game/level/run_player.h"
#include "game/player/player_control_module.h"
#include "game/player/player_sc.h"
#include "game/progression/talent_mgr.h"
#include "game/level/global_sc.h"
#include "game/common/resource_mgr.h"

namespace game::weapon {
namespace {

// A manager already marked destroyed counts as no run, even while the reference still resolves.
LevelMgr* Run() {
  LevelMgr* l = globalSc::levelMgr.Get();
  return l && !l->IsDestroyed() ? l : nullptr;
}

// The run's part: how many copies of each catalog effect it made.
struct CopyCounts {
  std::unordered_map<std::string, int32_t> byKey;
};

// A static list, because the list getters return references that must outlive the call.
const EnemyRefs& Empty() {
  static const EnemyRefs empty;
  return empty;
}

}  // namespace

PlayerSc* Player() {
  PlayerSc* sc = globalSc::playerSc.Get();
  return sc && !sc->IsDestroyed() && sc->gameObject() && !sc->gameObject()->IsDestroyed() ? sc : nullptr;
}

int32_t Level(BuffType type) {
  PlayerSc* sc = Player();
  return sc ? sc->buffData.GetBuffLevel(type) : 0;
}

bool Owns(BuffType type) {
  PlayerSc* sc = Player();
  return sc && sc->buffData.IsGetBuff(type);
}

bool DamageMod() { return Owns(BuffType::secondaryWeaponDamage); }
bool DurationMod() { return Owns(BuffType::secondaryWeaponDuration); }
bool CoolingMod() { return Owns(BuffType::secondayWeaponCoolingReduce); }
bool NumMod() { return Owns(BuffType::secondayWeaponNumAdd); }

// The fraction is cut off, not rounded: with player damage 15, m 0.75 and the damage modifier,
// 16.875 becomes 16. Without a player the result is 0.
int32_t Damage(float m) {
  PlayerSc* sc = Player();
  if (!sc) return 0;
  if (DamageMod()) m *= 1.5f;
  return static_cast<int32_t>(m * static_cast<float>(sc->playerData.damage));
}

float Talent(const char* key) { return TalentMgr::GetTalentValue(key); }

const EnemyRefs& EnemyList() {
  LevelMgr* l = Run();
  return l ? l->enemyList : Empty();
}

const EnemyRefs& BornEnemyList() {
  LevelMgr* l = Run();
  return l ? l->bornEnemyList() : Empty();
}

bool InEnemyList(const engine::GameObject* enemy) {
  if (!enemy) return false;
  for (const auto& e : EnemyList())
    if (e.Get() == enemy && !enemy->IsDestroyed()) return true;
  return false;
}

engine::GameObject* EnemyOf(engine::Collider* other) {
  if (!other || !other->gameObject()) return nullptr;
  EnemyBase* e = other->gameObject()->GetComponentInParent<EnemyBase>();
  return e && !e->IsDestroyed() ? e->gameObject() : nullptr;
}

// Destroyed entries are filtered out before the draw, so they cannot be picked and the live ones
// keep equal chances.
engine::GameObject* RandomOf(const EnemyRefs& list) {
  std::vector<engine::GameObject*> live;
  for (const auto& e : list)
    if (e && !e->IsDestroyed()) live.push_back(e.Get());
  if (live.empty()) return nullptr;
  return live[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(live.size())))];
}

float Drift() { return PhysicsUtil::GetTranslateValue(PlayerControlConfig::moveSpeed); }

engine::Vec3 PlayerPos() { return RunPlayer::Position(); }

engine::Vec3 SpawnPoint() {
  const engine::Vec3 p = PlayerPos();
  return engine::Vec3(p.x + 1.5f, GameConfig::playerBulletHeight, p.z);
}

engine::GameObject* Copy(const std::string& key, engine::GameObject* parent) {
  engine::GameObject* g = CopyFx(key, parent);
  // Only copies that were really made are counted.
  if (g) ++RunContext::Get().Part<CopyCounts>().byKey[key];
  return g;
}

int32_t CopyCount(const std::string& key) {
  const CopyCounts* counts = RunContext::CurrentPart<CopyCounts>();
  if (!counts) return 0;
  auto it = counts->byKey.find(key);
  return it == counts->byKey.end() ? 0 : it->second;
}


void FaceAlong(engine::GameObject* obj, const engine::Vec3& dir) {
  if (!obj) return;
  // The angle is measured from +z, so +x gives 90 and +z gives 0; the height part of dir is
  // ignored.
  const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
  obj->transform().SetEulerAngles(engine::Vec3(0, yaw, 0));
}

namespace {
// Returns false without striking when the player, its combat module or a live enemy is absent. A
// null position means no spark.
bool Strike(engine::GameObject* enemy, int32_t damage, WeaponType type, const engine::Vec3* at) {
  PlayerSc* sc = Player();
  if (!sc || !sc->combatModule || !enemy || enemy->IsDestroyed()) return false;
  // The spark first: a kill destroys the enemy it would sit on.
  if (at) sc->combatModule->AddStrikePar(*at, enemy, static_cast<int32_t>(type));
  return sc->combatModule->TakeDamage(enemy, damage, true);
}
}  // namespace

bool HitAt(engine::GameObject* enemy, int32_t damage, WeaponType type, const engine::Vec3& at) {
  return Strike(enemy, damage, type, &at);
}

bool Hit(engine::GameObject* enemy, int32_t damage, WeaponType type, bool spark) {
  if (!enemy) return false;
  // Held by value, so the position does not depend on the enemy surviving the hit.
  const engine::Vec3 at = enemy->transform().position();
  return Strike(enemy, damage, type, spark ? &at : nullptr);
}

void PlayerAttackAni() {
  PlayerSc* sc = Player();
  if (!sc || !sc->combatModule) return;
  if (engine::Animator* a = sc->combatModule->ani.Get()) a->Play("attack");
}

void Sound(const char* name) { pexa::SoundMgr::PlaySound(name); }

// With a threshold of 3, an enemy in contact on every step is hit on the third, sixth and ninth.
// Leaving the trigger does not reset the count; it goes on at the next contact.
void ContactCounter::Count(engine::Collider* other, const std::function<void(engine::GameObject*)>& hit) {
  engine::GameObject* enemy = EnemyOf(other);
  if (!enemy || !InEnemyList(enemy)) return;
  Entry& e = counts_[enemy->InstanceId()];
  const engine::Engine* eng = engine::Engine::TryGet();
  // One is added so that 0 can mean no engine; in that case the once-per-step limit is skipped and
  // every call counts.
  const uint64_t step = eng ? eng->fixedStepCount() + 1 : 0;
  if (step != 0 && e.step == step) return;
  e.step = step;
  if (++e.count < threshold_) return;
  // The entry is reset before the callback and not touched after it, so the callback may clear the
  // counter.
  e.count = 0;
  hit(enemy);
}

}  // namespace game::weapon
