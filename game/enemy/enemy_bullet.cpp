/*
 * Flies a straight enemy bullet, settles what it touches and keeps the run's book of bullets.
 * Awake enters the bullet in a list held by the run context, Start sets its height and its end,
 * FixedUpdate moves it, and OnTriggerEnter hands hits to the EnemyRun in use. OnDestroy takes it
 * off the list. The static queries read that same list and answer zero or empty when there is
 * none.
 */
#include "game/enemy/enemy_bullet.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "framework/bound_calls.h"
#include "framework/object_util.h"
#include "framework/timer.h"
#include "game/enemy/enemy_run.h"
#include "game/level/game_config.h"
#include "game/common/destroy_after.h"
#include "game/level/run_context.h"

namespace game {

namespace {

constexpr int32_t kWeaponOther = 4;
constexpr int32_t kShieldBackMs = 15000;

// The run's part: its bullets, and how many it ever armed.
struct EnemyBulletList {
  std::vector<engine::Ref<EnemyBullet>> live;
  int64_t armed = 0;
};

// Walks up the parents from obj, obj itself included, so a collider on a child part of the player
// counts as the player.
bool IsUnder(const engine::GameObject* obj, const engine::GameObject* root) {
  for (const engine::GameObject* g = obj; g; g = g->parent())
    if (g == root) return true;
  return false;
}

}  // namespace

void EnemyBullet::InitDamage(int32_t inDamage, float inSpeed) {
  damage = inDamage;
  // Zero means "keep the present speed": InitDamage(5, 0) on a fresh bullet leaves it at 0.4.
  if (inSpeed != 0) speed = inSpeed;
}

void EnemyBullet::Awake() {
  EnemyBulletList& list = RunContext::Get().Part<EnemyBulletList>();
  // Taken before the push, so it is the slot the bullet is about to fill: 0 for the first.
  listIndex_ = list.live.size();
  list.live.push_back(engine::Ref<EnemyBullet>(this));
  listed_ = true;
  ++list.armed;
}

void EnemyBullet::Start() {
  engine::Transform& t = transform();
  engine::Vec3 p = t.position();
  // Replaces whatever height the shooter gave; x and z stay.
  t.SetPosition(engine::Vec3(p.x, GameConfig::enemyBulletHeight, p.z));
  DestroyAfterFrames(gameObject(), kLifeFrames);
}

void EnemyBullet::FixedUpdate() {
  engine::Transform& t = transform();
  engine::Vec3 dir = t.forward();
  float len = glm::length(dir);
  // A zero-length forward is left as it is, since dividing by it would give NaN; the bullet then
  // only drifts with the world.
  if (len > 0) dir /= len;
  t.Translate(dir * speed + engine::Vec3(EnemyRun::WorldDrift(), 0, 0));
}

void EnemyBullet::OnTriggerEnter(engine::Collider* other) {
  engine::GameObject* go = gameObject();
  // A bullet already marked destroyed does nothing, so a second contact cannot hurt the player
  // again.
  if (!other || go->IsDestroyed()) return;
  engine::GameObject* hit = other->gameObject();
  EnemyRun& run = EnemyRun::Get();
  engine::GameObject* player = run.Player();
  engine::Vec3 at = other->ClosestPoint(transform().position());
  // Tested before the player's body, and it returns early: a shielded touch costs the shield but
  // deals no damage and does not destroy the bullet.
  if (hit->name().find("Shield") != std::string::npos && run.PlayerHasShield()) {
    run.PlayerRemoveShield();
    if (player) run.AddStrikePar(at, player, kWeaponOther);
    // Bound to no object: the shield comes back even if this bullet is long gone.
    pexa::Timer::Once(
        kShieldBackMs, nullptr, [](const pexa::TimerData&) { EnemyRun::Get().PlayerAddShield(); }, nullptr, false,
        true);
    return;
  }
  if (player && IsUnder(hit, player)) {
    run.PlayerBeenHit(damage);
    run.AddStrikePar(at, player, kWeaponOther);
    pexa::GameObject3D::DestroyObj(go);
  }
}

void EnemyBullet::OnDestroy() { Unlist(); }

// Leaves the list by swapping with the last entry, so the order of bullets is not kept. With A, B,
// C listed, removing A puts C in slot 0, and C's index must become 0 as well.
void EnemyBullet::Unlist() {
  if (!listed_) return;
  listed_ = false;
  // Freed after its run ended: the list went with the run.
  EnemyBulletList* list = RunContext::CurrentPart<EnemyBulletList>();
  if (!list) return;
  auto& live = list->live;
  engine::Ref<EnemyBullet> me(this);
  // The remembered slot is used only if it still holds this bullet; otherwise the whole list is
  // searched.
  auto it = listIndex_ < live.size() && live[listIndex_] == me ? live.begin() + static_cast<std::ptrdiff_t>(listIndex_)
                                                               : std::find(live.begin(), live.end(), me);
  if (it == live.end()) return;
  // The last one takes its place.
  *it = live.back();
  live.pop_back();
  if (it != live.end())
    if (EnemyBullet* moved = it->Get()) moved->listIndex_ = static_cast<size_t>(it - live.begin());
}

int32_t EnemyBullet::LiveCount() {
  EnemyBulletList* list = RunContext::CurrentPart<EnemyBulletList>();
  if (!list) return 0;
  int32_t n = 0;
  // A bullet can be marked destroyed and still be listed until OnDestroy runs, so both the
  // component and its object are checked.
  for (const auto& r : list->live)
    if (EnemyBullet* b = r.Get())
      if (!b->IsDestroyed() && !b->gameObject()->IsDestroyed()) ++n;
  return n;
}

std::vector<EnemyBullet*> EnemyBullet::LiveBullets() {
  std::vector<EnemyBullet*> out;
  EnemyBulletList* list = RunContext::CurrentPart<EnemyBulletList>();
  if (!list) return out;
  for (const auto& r : list->live)
    if (EnemyBullet* b = r.Get())
      if (!b->IsDestroyed() && !b->gameObject()->IsDestroyed()) out.push_back(b);
  return out;
}

// Counts every Awake of the run; Unlist does not lower it.
int64_t EnemyBullet::ArmedCount() {
  EnemyBulletList* list = RunContext::CurrentPart<EnemyBulletList>();
  return list ? list->armed : 0;
}

}  // namespace game
