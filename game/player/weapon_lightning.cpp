/*
 * The caster releases a group of bolts per cycle, and each bolt picks its own random enemy when it
 * starts, so several may share one. From then on timers drive the strikes, the texture scroll and
 * the end of the bolt, while every fixed update stretches it from the player to the enemy. A bolt
 * ends early if a strike finds its enemy gone.
 */
#include "game/player/weapon_lightning.h"

#include <cmath>

#include "framework/bound_calls.h"
#include "framework/object_util.h"
#include "game/common/destroy_after.h"

namespace game {

// From level 5 there are 4 bolts whatever numMod says, and no rest, so a new group comes as the
// last one ends. Below that, level 3 with secondSpeed 0.25 and no other modifier gives 10 frames
// of life and 60 * 0.75 = 45 of rest, period 55.
LightningCycle LightningCycle::Of(int32_t level, bool numMod, bool durationMod, bool coolingMod, float secondSpeed) {
  LightningCycle c;
  c.bolts = level >= 5 ? 4 : (level == 1 ? 2 : level == 2 ? 3 : 4) + (numMod ? 1 : 0);
  const int32_t d = level >= 4 ? 20 : 10;
  c.life = durationMod ? static_cast<int32_t>(static_cast<float>(d) * 1.5f) : d;
  c.model = level >= 5 ? "Skill_lightning_3" : level == 4 ? "Skill_lightning_2" : "Skill_lightning_1";
  c.m = level >= 5 ? 2.0f : level == 4 ? 1.0f : 0.6f;
  const int32_t rest =
      level >= 5 ? 0 : static_cast<int32_t>(static_cast<float>(coolingMod ? 30 : 60) * (1.0f - secondSpeed));
  c.period = c.life + rest;
  return c;
}

void LightningPlayer::Start() {
  if (engine::GameObject* model = gameObject()->GetChild(0)) animator = model->GetComponent<engine::Animator>();
  Cycle();
}

void LightningPlayer::Cycle() {
  // With no enemy to aim at it looks again on the next frame instead of waiting out a period.
  if (weapon::BornEnemyList().empty()) {
    pexa::Bind(this).FrameOnce(1, [](LightningPlayer& l) { l.Cycle(); });
    return;
  }
  const LightningCycle c = LightningCycle::Of(weapon::Level(BuffType::lightning), weapon::NumMod(),
                                              weapon::DurationMod(), weapon::CoolingMod(), weapon::Talent("secondSpeed"));
  const int32_t damage = weapon::Damage(c.m);
  weapon::Sound("lightningStart");
  for (int32_t i = 0; i < c.bolts; ++i) {
    weapon::PlayerAttackAni();
    engine::GameObject* bolt = weapon::Copy(c.model);
    if (!bolt) continue;
    bolt->transform().SetPosition(weapon::SpawnPoint());
    weapon::FaceAlong(bolt);
    // Start reads the life and the strike interval, so Init must run before it. At an interval of
    // 5, lives of 10, 15, 20 and 30 frames give 2, 3, 4 and 6 strikes.
    bolt->AddComponent<LightningSc>()->Init(damage, c.life, 5);
  }
  pexa::Bind(this).FrameOnce(c.period, [](LightningPlayer& l) { l.Cycle(); });
}

void LightningSc::Start() {
  if (engine::GameObject* mesh = gameObject()->FindInChildren("mesh"))
    for (int i = 0; mesh->GetChild(i); ++i)
      if (auto* r = mesh->GetChild(i)->GetComponent<engine::LineRenderer>()) rendererList.emplace_back(r);
  if (engine::Transform* end = transform().Find("Fx/sphereEnd")) endLightningSp = end->gameObject();
  lockEnemy = weapon::RandomOf(weapon::BornEnemyList());
  // The list can have emptied since the cast; leaving here means no timers are bound for a bolt
  // without a target.
  if (!lockEnemy) {
    pexa::GameObject3D::DestroyObj(gameObject());
    return;
  }
  // The strike loop first: on the last frame it strikes before the bolt goes.
  pexa::Bind(this).FrameLoop(atkFrame, [](LightningSc& l) { l.Strike(); });
  DestroyAfterFrames(gameObject(), durFrame);
  pexa::Bind(this).FrameLoop(2, [](LightningSc& l) { l.Scroll(); });
  // Places the bolt at once rather than leaving it unaimed until the first fixed update.
  Follow();
}

void LightningSc::Strike() {
  engine::GameObject* target = lockEnemy.Get();
  // A bolt whose enemy is gone ends; it never looks for another.
  if (!target || !weapon::InEnemyList(target)) {
    pexa::GameObject3D::DestroyObj(gameObject());
    return;
  }
  weapon::Hit(target, damage, WeaponType::lightning);
}

void LightningSc::Scroll() {
  for (const auto& r : rendererList) {
    engine::LineRenderer* lr = r.Get();
    if (!lr) continue;
    engine::Vec2 o = lr->material().GetTextureOffset("_MainTex");
    o.y += 0.2f;
    // Five steps of 0.2 may land a hair off 1 in floats: wrap on reaching it.
    if (o.y >= 1.0f - 1e-4f) o.y = 0;
    lr->material().SetTextureOffset("_MainTex", o);
  }
}

void LightningSc::FixedUpdate() { Follow(); }

void LightningSc::Follow() {
  const engine::Vec3 p = weapon::PlayerPos();
  transform().SetPosition(engine::Vec3(p.x, 2, p.z));
  engine::GameObject* target = lockEnemy.Get();
  // With the enemy destroyed the bolt still moves with the player but keeps its last direction and
  // length.
  if (!target || target->IsDestroyed()) return;
  const engine::Vec3 t = target->transform().position();
  const engine::Vec3 d(t.x - p.x, 0, t.z - p.z);
  weapon::FaceAlong(gameObject(), d);
  // Length over the ground only: an enemy 3 away in x and 4 in z puts the far point at z = 5.
  const float dist = glm::length(d);
  for (const auto& r : rendererList)
    if (engine::LineRenderer* lr = r.Get()) lr->SetPosition(1, engine::Vec3(0, 0, dist));
  if (engine::GameObject* end = endLightningSp.Get()) end->transform().SetPosition(engine::Vec3(t.x, 0.8f, t.z));
}

}  // namespace game
