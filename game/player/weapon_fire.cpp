/*
 * A thrower queues fire balls on frame timers, and a ball acts on the first enemy it touches. What
 * follows depends on the fireBall level at impact: a tornado from level 5, otherwise a burn on
 * that enemy, joined from level 2 by a splash that flies to another enemy and sets it burning too.
 * Ball and splash both go through StartBurning, where a flag on the enemy keeps a second burn from
 * starting while one runs.
 */
#include "game/player/weapon_fire.h"

#include <cmath>

#include "engine/physics/collider.h"
#include "framework/bound_calls.h"
#include "framework/object_util.h"
#include "game/enemy/enemy_base.h"
#include "game/common/destroy_after.h"

namespace game {

// The throws share 60 frames whatever their number: 1, 2 or 3 of them are 60, 30 or 20 frames
// apart. From level 5 numMod adds nothing. The rest shrinks with secondSpeed and is cut to whole
// frames: with coolingMod and 0.25 it is 30 * 0.75 = 22.5, so 22, and the period is 82.
FireCycle FireCycle::Of(int32_t level, bool numMod, bool coolingMod, float secondSpeed) {
  FireCycle c;
  c.throws = level >= 5 ? 2 : (level >= 3 ? 2 : 1) + (numMod ? 1 : 0);
  c.spacing = 60 / c.throws;
  c.model = level >= 4 ? "Skill_huoqiu2" : "Skill_huoqiu1";
  c.m = level >= 5 ? 1.25f : level == 4 ? 8.0f : 4.0f;
  const int32_t rest = static_cast<int32_t>(static_cast<float>(coolingMod ? 30 : 60) * (1.0f - secondSpeed));
  c.period = c.spacing * c.throws + rest;
  return c;
}

void FireBallPlayer::Start() {
  if (engine::GameObject* model = gameObject()->GetChild(0)) animator = model->GetComponent<engine::Animator>();
  Cycle();
}

void FireBallPlayer::Cycle() {
  const FireCycle c = FireCycle::Of(weapon::Level(BuffType::fireBall), weapon::NumMod(), weapon::CoolingMod(),
                                    weapon::Talent("secondSpeed"));
  const int32_t damage = weapon::Damage(c.m);
  if (!weapon::EnemyList().empty())
    for (int32_t i = 1; i <= c.throws; ++i)
      pexa::Bind(this).FrameOnce(i * c.spacing,
                                 [model = c.model, damage](FireBallPlayer& f) { f.Throw(model, damage); });
  pexa::Bind(this).FrameOnce(c.period, [](FireBallPlayer& f) { f.Cycle(); });
}

void FireBallPlayer::Throw(const std::string& model, int32_t damage) {
  weapon::Sound("fireBall");
  weapon::PlayerAttackAni();
  engine::GameObject* ball = weapon::Copy(model);
  if (!ball) return;
  ball->transform().SetPosition(weapon::SpawnPoint());
  weapon::FaceAlong(ball);
  ball->AddComponent<FireBallSc>()->Init(damage);
}

void FireBallSc::Start() {
  transform().SetLocalScale(engine::Vec3(1));
  DestroyAfterFrames(gameObject(), 180);
}

void FireBallSc::FixedUpdate() {
  engine::Vec3 f = transform().forward();
  if (glm::length(f) > 0) f = glm::normalize(f);
  transform().Translate(f * 1.5f + engine::Vec3(weapon::Drift(), 0, 0));
}

void FireBallSc::OnTriggerEnter(engine::Collider* other) {
  // More contacts can arrive after the first hit; the flag lets one ball hit one enemy. Contacts
  // that are no enemy leave it unset, so the ball flies on.
  if (hit_) return;
  engine::GameObject* enemy = weapon::EnemyOf(other);
  if (!enemy) return;
  hit_ = true;
  // Both positions are taken before the hit and the destroy, as the tornado and the splash are
  // placed from them afterwards.
  const engine::Vec3 ballPos = transform().position();
  const engine::Vec3 enemyPos = enemy->transform().position();
  weapon::HitAt(enemy, damage, WeaponType::other, other->ClosestPoint(ballPos));
  pexa::GameObject3D::DestroyObj(gameObject());
  // Read at impact, while damage was fixed when the throw was queued.
  const int32_t level = weapon::Level(BuffType::fireBall);
  if (level >= 5) {
    if (engine::GameObject* wind = weapon::Copy("Skill_tornado")) {
      wind->transform().SetPosition(enemyPos);
      wind->AddComponent<FireWindSc>()->damage = damage;
    }
    weapon::Sound("fireWind");
    return;
  }
  if (level >= 2) {
    std::vector<engine::GameObject*> others;
    // The enemy just hit is left out, so the splash goes to a different one, or is not made when
    // no other is listed.
    for (const auto& e : weapon::EnemyList())
      if (e && !e->IsDestroyed() && e.Get() != enemy) others.push_back(e.Get());
    if (engine::GameObject* target = pexa::GameObject3D::GetNearestObj(ballPos, others)) {
      if (engine::GameObject* splash = weapon::Copy("Skill_huoqiu1")) {
        splash->transform().SetPosition(ballPos);
        splash->transform().SetLocalScale(engine::Vec3(0.5f));
        // It only flies: its collider must not meet anything.
        for (engine::Collider* c : splash->GetComponentsInChildren<engine::Collider>()) c->SetEnabled(false);
        auto* sc = splash->AddComponent<FireSplashSc>();
        sc->target = target;
        const engine::Vec3 d = target->transform().position() - ballPos;
        // Aims at where the target stands now and does not follow it: 21 units away along x gives
        // 0.5 a frame for 42 frames.
        sc->step = engine::Vec3(d.x, 0, d.z) / static_cast<float>(FireSplashSc::kFlightFrames);
      }
    }
  }
  StartBurning(enemy);
}

void FireBallSc::StartBurning(engine::GameObject* enemy) {
  // The hit may have taken the enemy out of the list, so membership is checked before anything is
  // read from it.
  if (!weapon::InEnemyList(enemy)) return;
  EnemyBase* eb = enemy->GetComponent<EnemyBase>();
  if (!eb || eb->isInFireBurning) return;
  eb->isInFireBurning = true;
  engine::GameObject* burn = weapon::Copy("Fx_Skill_burn", enemy);
  // Without the effect a bare object still carries the burn; otherwise the flag set above would
  // never be cleared.
  if (!burn) burn = engine::GameObject::Create("Fx_Skill_burn", enemy);
  if (engine::GameObject* point = eb->burnPoint.Get()) {
    burn->transform().SetLocalPosition(point->transform().localPosition());
    burn->transform().SetLocalScale(point->transform().localScale());
  } else {
    burn->transform().SetLocalPosition(engine::Vec3(0));
  }
  burn->AddComponent<FireBurningSc>()->lockEnemy = enemy;
}

void FireSplashSc::Start() {
  pexa::Bind(this).FrameLoop(1, [](FireSplashSc& s) { s.Fly(); });
}

void FireSplashSc::Fly() {
  // The vertical speed drops by 10/441 a frame: up 5 units and back down in 42 frames.
  const float before = speed_;
  speed_ -= 10.0f / 441.0f;
  // The mean of the speeds before and after the frame makes rise and fall cancel out exactly: the
  // first frame climbs 205/441, the last one drops as much.
  const engine::Vec3 move = step + engine::Vec3(weapon::Drift(), (before + speed_) / 2, 0);
  transform().Translate(move);
  if (glm::length(move) > 0) transform().LookAt(transform().position() + move);
  if (++frame_ < kFlightFrames) return;
  // Copied out first, because the member belongs to the object destroyed on the next line.
  engine::Ref<engine::GameObject> target = this->target;
  pexa::GameObject3D::DestroyObj(gameObject());
  if (target && !target->IsDestroyed()) FireBallSc::StartBurning(target.Get());
}

void FireBurningSc::Start() {
  const float m = weapon::Level(BuffType::fireBall) == 4 ? 1.2f : 0.6f;
  const int32_t damage = weapon::Damage(m);
  // Ticks fall on frames 60 to 300, five in all, or 60 to 420, seven, with DurationMod. The fifth
  // shares its frame with the end of a 300-frame burn, so this loop is bound before the end timer.
  pexa::Bind(this).FrameLoop(60, [damage](FireBurningSc& b) {
    if (engine::GameObject* e = b.lockEnemy.Get(); e && !e->IsDestroyed()) weapon::Hit(e, damage, WeaponType::other);
  });
  pexa::Bind(this).FrameOnce(weapon::DurationMod() ? 450 : 300, [](FireBurningSc& b) {
    // Clearing the flag lets the enemy be set burning again.
    if (engine::GameObject* e = b.lockEnemy.Get(); e && !e->IsDestroyed())
      if (EnemyBase* eb = e->GetComponent<EnemyBase>()) eb->isInFireBurning = false;
    pexa::GameObject3D::DestroyObj(b.gameObject());
  });
}

void FireWindSc::Start() { DestroyAfterFrames(gameObject(), weapon::DurationMod() ? 225 : 150); }

void FireWindSc::FixedUpdate() { transform().Translate(engine::Vec3(weapon::Drift(), 0, 0)); }

void FireWindSc::Contact(engine::Collider* other) {
  windTimeDic.Count(other, [this](engine::GameObject* enemy) { weapon::Hit(enemy, damage, WeaponType::other, false); });
}

}  // namespace game
