/*
 * Two throwers run on frame timers: each cycle works out its schedule, queues its throws if
 * enemies are listed, and queues the next cycle after them. Dart copies leave in fans and carry
 * PlayerBullet; blades carry WindMill, which flies level until an enemy is within one step, hovers
 * for a while, then may fly on. The dart thrower fixes model and damage at the start of a cycle,
 * so a level gained meanwhile shows from the next one.
 */
#include "game/player/weapon_darts.h"

#include <algorithm>

#include "framework/bound_calls.h"
#include "framework/object_util.h"
#include "game/player/player_bullet.h"
#include "game/common/destroy_after.h"

namespace game {

// Clamping also keeps 48 / l from dividing by zero. The period spans every volley plus a rest:
// level 2 with numMod and no coolingMod gives volleys at frames 24, 48 and 72, and the next cycle
// at 72 + 60 = 132.
DartCycle DartCycle::Darts(int32_t level, bool numMod, bool coolingMod) {
  const int32_t l = std::clamp(level, 1, 4);
  DartCycle c;
  c.volleys = (l == 1 ? 1 : 2) + (numMod ? 1 : 0);
  c.spacing = 48 / l;
  c.model = l == 4 ? "feibiao_5-1" : "feibiao_4-1";
  c.m = l == 4 ? 4.0f : 2.0f;
  // From level 3 the rest is 15 frames whether or not coolingMod is set.
  const int32_t rest = l >= 3 ? 15 : coolingMod ? 30 : 60;
  c.period = rest + c.volleys * c.spacing;
  return c;
}

DartCycle DartCycle::Windmill(bool coolingMod) {
  DartCycle c;
  c.volleys = 4;
  c.spacing = 15;
  c.model = "Skill_shoulijian";
  c.m = 4.0f;
  c.period = coolingMod ? 75 : 90;
  return c;
}

namespace {
engine::Animator* ModelAnimator(engine::GameObject* g) {
  engine::GameObject* model = g ? g->GetChild(0) : nullptr;
  return model ? model->GetComponent<engine::Animator>() : nullptr;
}
}  // namespace

void DartPlayer::Start() {
  animator = ModelAnimator(gameObject());
  Cycle();
}

void DartPlayer::OnDestroy() {
  // Bound to the player, which lives on: they go by id.
  for (int32_t id : timerList) pexa::Timer::ClearById(id);
  timerList.clear();
}

void DartPlayer::Cycle() {
  // Every timer of the last cycle has run by now.
  timerList.clear();
  const DartCycle c = DartCycle::Darts(weapon::Level(BuffType::dart), weapon::NumMod(), weapon::CoolingMod());
  const int32_t damage = weapon::Damage(c.m);
  // Enemies are looked for once per cycle; with none listed, nothing is fired but the next cycle
  // is still queued.
  if (!weapon::EnemyList().empty())
    for (int32_t i = 1; i <= c.volleys; ++i)
      timerList.push_back(pexa::Bind(this).FrameOnce(
          i * c.spacing, [model = c.model, damage](DartPlayer& d) { d.Volley(model, damage); }));
  timerList.push_back(pexa::Bind(this).FrameOnce(c.period, [](DartPlayer& d) { d.Cycle(); }));
}

void DartPlayer::Volley(const std::string& model, int32_t damage) {
  weapon::Sound("secondaryDart");
  weapon::PlayerAttackAni();
  for (float turn : {-15.0f, -5.0f, 5.0f, 15.0f}) {
    engine::GameObject* dart = weapon::Copy(model);
    if (!dart) continue;
    dart->transform().SetPosition(weapon::SpawnPoint());
    dart->transform().SetEulerAngles(engine::Vec3(0, 90 + turn, 0));
    dart->AddComponent<PlayerBullet>()->damage = damage;
  }
}

void ShadowWindMill::Start() {
  animator = ModelAnimator(gameObject());
  Cycle();
}

void ShadowWindMill::Cycle() {
  const DartCycle c = DartCycle::Windmill(weapon::CoolingMod());
  if (!weapon::EnemyList().empty())
    for (int32_t i = 1; i <= c.volleys; ++i) pexa::Bind(this).FrameOnce(i * c.spacing, [](ShadowWindMill& s) { s.Throw(); });
  pexa::Bind(this).FrameOnce(c.period, [](ShadowWindMill& s) { s.Cycle(); });
}

void ShadowWindMill::Throw() {
  // Picked as the blade leaves, not when the cycle starts, since the list can empty in between.
  engine::GameObject* target = weapon::RandomOf(weapon::EnemyList());
  if (!target) return;
  weapon::PlayerAttackAni();
  // The model and m do not depend on coolingMod, so false serves here and below.
  engine::GameObject* blade = weapon::Copy(DartCycle::Windmill(false).model);
  if (!blade) return;
  const engine::Vec3 from = weapon::SpawnPoint();
  blade->transform().SetPosition(from);
  weapon::FaceAlong(blade, target->transform().position() - from);
  blade->AddComponent<WindMill>()->Init(weapon::Damage(DartCycle::Windmill(false).m));
}

void WindMill::Start() {
  transform().SetLocalScale(engine::Vec3(1));
  RestartLife();
}

void WindMill::RestartLife() {
  // Drops the earlier 180-frame limit, which could otherwise end the blade during a hover.
  pexa::Timer::ClearByObj(gameObject());
  DestroyAfterFrames(gameObject(), 180);
}

void WindMill::FixedUpdate() {
  const engine::Vec3 drift(weapon::Drift(), 0, 0);
  if (lockStep == 2) {
    transform().Translate(drift);
    return;
  }
  if (!canLock) return;
  const engine::Vec3 p = transform().position();
  for (const auto& e : weapon::EnemyList()) {
    engine::GameObject* g = e.Get();
    if (!g || g->IsDestroyed()) continue;
    const engine::Vec3 q = g->transform().position();
    if (glm::length(engine::Vec2(q.x - p.x, q.z - p.z)) > flySpeed) continue;
    lockStep = 2;
    canLock = false;
    // Has to come before the hover timer is bound, because it clears timers by object.
    RestartLife();
    pexa::Bind(this).FrameOnce(weapon::DurationMod() ? 90 : 60, [](WindMill& w) {
      w.lockStep = 1;
      pexa::Bind(&w).FrameOnce(2, [](WindMill& w2) { w2.canLock = true; });
    });
    break;
  }
  engine::Vec3 f = transform().forward();
  // Keeps the flight level; the length check below avoids normalizing a zero vector.
  f.y = 0;
  if (glm::length(f) > 0) f = glm::normalize(f);
  transform().Translate(f * flySpeed + drift);
}

void WindMill::Contact(engine::Collider* other) {
  damageTimeDic.Count(other, [this](engine::GameObject* enemy) { weapon::Hit(enemy, damage, WeaponType::dart, false); });
}

}  // namespace game
