/*
 * Runs the laser weapon: an emitter owns a list of beams, keeps them beside the player and
 * switches them on and off in turn, while the beams deal damage through their contact counters.
 * Building and showing are separate steps, so beams can be replaced at any time and stay dark
 * until the next show. A blocking beam remembers the enemies touching it, shortens to the nearest
 * and regains its full length once none is left.
 */
#include "game/player/weapon_laser.h"

#include <algorithm>
#include <cmath>

#include "framework/bound_calls.h"
#include "framework/object_util.h"
#include "game/enemy/enemy_base.h"

namespace game {

// Called for two halves of the answer: BuildLasers uses everything but the rest, Show uses only
// the rest.
LaserCycle LaserCycle::Of(int32_t level, bool numMod, bool durationMod, bool coolingMod, float secondSpeed) {
  LaserCycle c;
  // Levels 2 to 4 with numMod give 3 beams, the most that Place has offsets for. Level 5 stays at
  // 2.
  c.lasers = level >= 5 ? 2 : 1 + (level >= 2 ? 1 : 0) + (numMod ? 1 : 0);
  const int32_t d = level >= 5 ? 240 : 120;
  // The modifier turns 120 frames into 180 and 240 into 360.
  c.durFrame = durationMod ? static_cast<int32_t>(static_cast<float>(d) * 1.5f) : d;
  c.m = level >= 5 ? 3.1f : level >= 3 ? 1.24f : 0.62f;
  c.penetrate = level >= 4;
  c.model = level >= 5 ? "Skill_laser3" : level == 4 ? "Skill_laser2" : "Skill_laser1";
  c.rest = static_cast<int32_t>(static_cast<float>(coolingMod ? 30 : 60) * (1.0f - secondSpeed));
  return c;
}

void SecondaryWeaponLaserPlayer::Start() {
  // Levels taken in the frame the emitter came may have built lasers already.
  FreshLaser();
  Show();
}

// The beams are objects of their own, so the emitter has to take them along when it goes.
void SecondaryWeaponLaserPlayer::OnDestroy() { DestroyLasers(); }

void SecondaryWeaponLaserPlayer::FreshLaser() {
  DestroyLasers();
  BuildLasers();
}

void SecondaryWeaponLaserPlayer::DestroyLasers() {
  for (const auto& l : laserList) pexa::GameObject3D::DestroyObj(l);
  laserList.clear();
}

void SecondaryWeaponLaserPlayer::BuildLasers() {
  laserList.clear();
  const int32_t level = std::max(1, weapon::Level(BuffType::laser));
  // Cooling and speed touch only the rest, which is not read here, so neutral values do.
  const LaserCycle c = LaserCycle::Of(level, weapon::NumMod(), weapon::DurationMod(), false, 0);
  laserNum = c.lasers;
  durFrame = c.durFrame;
  const int32_t damage = weapon::Damage(c.m);
  for (int32_t i = 0; i < laserNum; ++i) {
    engine::GameObject* laser = weapon::Copy(c.model);
    // A failed copy leaves the list shorter than laserNum, which is why Place goes by the size of
    // the list.
    if (!laser) continue;
    laser->SetActive(false);
    laserList.emplace_back(laser);
    engine::LineRenderer* render = nullptr;
    engine::GameObject* endObj = nullptr;
    // At level 5 render stays null: such a beam neither blocks nor has its length set.
    if (level < 5) {
      if (engine::GameObject* mesh = laser->FindInChildren("mesh"))
        if (engine::GameObject* first = mesh->GetChild(0)) render = first->GetComponent<engine::LineRenderer>();
      if (engine::Transform* end = laser->transform().Find("Fx/sphereEnd")) endObj = end->gameObject();
    }
    laser->AddComponent<SecondaryLaserSc>()->Init(damage, durFrame, c.penetrate, render, endObj,
                                                  laser->GetComponent<engine::BoxCollider>());
  }
  Place();
}

void SecondaryWeaponLaserPlayer::FixedUpdate() { Place(); }

void SecondaryWeaponLaserPlayer::Place() {
  // Row n - 1 holds the z offsets for n beams: two beams lie at -2 and 2 from the player.
  static const std::vector<std::vector<float>> kOffsets = {{0}, {-2, 2}, {-3, 0, 3}};
  const size_t n = laserList.size();
  if (n == 0) return;
  const std::vector<float>& o = kOffsets[std::min<size_t>(n, 3) - 1];
  const engine::Vec3 p = weapon::PlayerPos();
  for (size_t i = 0; i < n; ++i)
    if (engine::GameObject* l = laserList[i].Get())
      l->transform().SetPosition(
          engine::Vec3(p.x + static_cast<float>(laserDisX), 0.8f, p.z + (i < o.size() ? o[i] : 0.0f)));
}

// Waits frame by frame until an enemy is born, then alternates show and rest: at level 1 without
// modifiers, 120 frames on and 60 off.
void SecondaryWeaponLaserPlayer::Show() {
  // The rest does not depend on the level, so any level would do here.
  const LaserCycle c = LaserCycle::Of(1, false, false, weapon::CoolingMod(), weapon::Talent("secondSpeed"));
  if (weapon::BornEnemyList().empty()) {
    pexa::Bind(this).FrameOnce(1, [](SecondaryWeaponLaserPlayer& l) { l.Show(); });
    return;
  }
  weapon::Sound("laserStart");
  weapon::Sound("laserStay");
  SetOn(true);
  const int32_t rest = c.rest;
  // The lambda keeps the rest as it was when the show began; a modifier gained meanwhile counts
  // from the next show.
  pexa::Bind(this).FrameOnce(durFrame, [rest](SecondaryWeaponLaserPlayer& l) {
    l.SetOn(false);
    pexa::Bind(&l).FrameOnce(rest, [](SecondaryWeaponLaserPlayer& l2) { l2.Show(); });
  });
}

void SecondaryWeaponLaserPlayer::SetOn(bool on) {
  for (const auto& r : laserList) {
    engine::GameObject* l = r.Get();
    if (!l) continue;
    // The enemies remembered from the last show are cleared before the beam goes live, or it could
    // start out shortened.
    if (on)
      if (auto* sc = l->GetComponent<SecondaryLaserSc>()) sc->FullLength();
    l->SetActive(on);
  }
}

void SecondaryLaserSc::Init(int32_t inDamage, int32_t inDurFrame, bool inCanPenetrateEnemy,
                            engine::LineRenderer* inRender, engine::GameObject* inEndObj,
                            engine::BoxCollider* inBoxCollider) {
  damage = inDamage;
  durFrame = inDurFrame;
  canPenetrateEnemy = inCanPenetrateEnemy;
  render = inRender;
  endObj = inEndObj;
  boxCollider = inBoxCollider;
}

void SecondaryLaserSc::Start() {
  if (render) SetLength(laserNormalLen);
}

// Keeps the line, the end object and the collider in step, so the beam hits as far as it is drawn.
// The box grows from the origin, hence the halved centre: a length of 10 gives size 10 and centre
// 5.
void SecondaryLaserSc::SetLength(float d) {
  length_ = d;
  if (engine::LineRenderer* r = render.Get()) r->SetPosition(1, engine::Vec3(0, 0, d));
  if (engine::GameObject* e = endObj.Get()) e->transform().SetLocalPosition(engine::Vec3(d, 0, 0));
  if (engine::BoxCollider* b = boxCollider.Get()) {
    b->size.x = d;
    b->center.x = d / 2;
  }
}

void SecondaryLaserSc::FullLength() {
  shootEnemyList.clear();
  if (render) SetLength(laserNormalLen);
}

void SecondaryLaserSc::OnTriggerEnter(engine::Collider* other) {
  if (Blocks()) {
    engine::GameObject* enemy = weapon::EnemyOf(other);
    // An enemy with several colliders is still listed once.
    if (enemy && weapon::InEnemyList(enemy) &&
        std::find(shootEnemyList.begin(), shootEnemyList.end(), engine::Ref<engine::GameObject>(enemy)) ==
            shootEnemyList.end())
      shootEnemyList.emplace_back(enemy);
    // Enemies that have left the run must go before the nearest is chosen, or the beam would stop
    // at one no longer there.
    std::erase_if(shootEnemyList, [](const engine::Ref<engine::GameObject>& e) { return !weapon::InEnemyList(e.Get()); });
    if (!shootEnemyList.empty()) {
      const engine::Vec3 origin = transform().position();
      std::vector<engine::GameObject*> list;
      for (const auto& e : shootEnemyList) list.push_back(e.Get());
      engine::GameObject* nearest = pexa::GameObject3D::GetNearestObj(origin, list);
      // An enemy behind the origin would give a beam of no length: keep a sliver.
      if (nearest) SetLength(std::max(0.1f, nearest->transform().position().x - origin.x));
    }
  }
  // Counted for every beam, blocking or not.
  Count(other);
}

void SecondaryLaserSc::OnTriggerStay(engine::Collider* other) { Count(other); }

void SecondaryLaserSc::OnTriggerExit(engine::Collider* other) {
  if (!Blocks() || !other || !other->gameObject()) return;
  // The enemy may be on its way out of the world: find it without asking whether it lives.
  EnemyBase* eb = other->gameObject()->GetComponentInParent<EnemyBase>();
  const engine::GameObject* enemy = eb ? eb->gameObject() : nullptr;
  // Besides the enemy leaving, references to enemies already gone are dropped, since they would
  // keep the beam from returning to full length.
  std::erase_if(shootEnemyList, [enemy](const engine::Ref<engine::GameObject>& e) {
    return !e || e->IsDestroyed() || e.Get() == enemy;
  });
  if (shootEnemyList.empty()) FullLength();
}

void SecondaryLaserSc::Count(engine::Collider* other) {
  laserTimeDic.Count(other, [this](engine::GameObject* enemy) { weapon::Hit(enemy, damage, WeaponType::laser); });
}

// Deals the same kind of hit as the emitter's beams, but with its own counter and no list of
// blocking enemies.
void LaserSc::Count(engine::Collider* other) {
  laserTimeDic.Count(other, [this](engine::GameObject* enemy) { weapon::Hit(enemy, damage, WeaponType::laser); });
}

}  // namespace game
