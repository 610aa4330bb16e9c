/*
 * Moves the clones and runs their attacks. Combat clones ease towards a slot beside the player
 * each physics step, and the subclasses add the attack. The dart and fire clones rebook their own
 * cycle through frame timers, while the two beam clones pass themselves to a BeamCycle, which
 * works them through Aim and Switch. Damage, modifiers and enemy lists come from the weapon
 * helpers. The follow shadow has no attack and copies the player's pose outright.
 */
#include "game/player/shadow_clones.h"

#include <cmath>
#include <vector>

#include "framework/bound_calls.h"
#include "framework/object_util.h"
#include "game/level/game_config.h"
#include "game/level/run_player.h"
#include "game/player/player_bullet.h"
#include "game/player/player_control_module.h"
#include "game/player/weapon_common.h"
#include "game/player/weapon_laser.h"

namespace game {
namespace {

int32_t ShadowLevel() { return weapon::Level(BuffType::shadowReplication); }

// The copy starts 1.5 units ahead of the given point along +x and at the common bullet height,
// whatever the height of the clone. Null when no copy could be made, so callers test it before
// adding a component.
engine::GameObject* CopyAhead(const char* key, const engine::Vec3& at) {
  engine::GameObject* g = weapon::Copy(key);
  if (!g) return nullptr;
  g->transform().SetPosition(engine::Vec3(at.x + 1.5f, GameConfig::playerBulletHeight, at.z));
  weapon::FaceAlong(g);
  return g;
}

engine::GameObject* Beam(const char* key, int32_t damage, engine::Ref<LaserSc>& sc) {
  engine::GameObject* beam = weapon::Copy(key);
  if (!beam) return nullptr;
  // The beam stays inactive until its owner's Switch turns it on.
  beam->SetActive(false);
  sc = beam->AddComponent<LaserSc>();
  sc->Init(damage);
  return beam;
}

}  // namespace

// Subclasses that override Start call this first; without it the animator reference stays empty
// and PlayAttack does nothing.
void CombatShadow::Start() {
  transform().SetEulerAngles(engine::Vec3(0, 90, 0));
  if (engine::GameObject* model = gameObject()->GetChild(0)) animator = model->GetComponent<engine::Animator>();
}

void CombatShadow::FixedUpdate() {
  const engine::Vec3 p = weapon::PlayerPos();
  const engine::Vec2 s = Slot();
  const engine::Vec3 target(p.x + s.x, 0, p.z + s.y);
  // One step's advance at 50 steps a second, slightly under the full run speed. The 6% pull alone
  // would leave a clone about 17 steps' travel behind a player moving at moveSpeed.
  const float drift = PlayerControlConfig::moveSpeed * 0.993f / 50.0f;
  transform().Translate((target - Pos()) * 0.06f + engine::Vec3(drift, 0, 0));
}

void CombatShadow::PlayAttack() {
  if (engine::Animator* a = animator.Get()) a->Play("attack");
}

void NormalShadow::Start() {
  CombatShadow::Start();
  Cycle();
}

// Throws are spread over 60 frames and a rest follows. Without modifiers or talent they fall on
// frames 15, 30, 45 and 60, and the next cycle starts at 120; with both modifiers they fall on 12,
// 24, 36, 48 and 60, and it starts at 90. With no enemies the throws are left out, but the cycle
// is still booked, so attacks resume later.
void NormalShadow::Cycle() {
  const int32_t n = weapon::NumMod() ? 5 : 4;
  const int32_t rest =
      static_cast<int32_t>(static_cast<float>(weapon::CoolingMod() ? 30 : 60) * (1.0f - weapon::Talent("shadowSpeed")));
  if (!weapon::EnemyList().empty())
    for (int32_t i = 1; i <= n; ++i) pexa::Bind(this).FrameOnce((60 / n) * i, [](NormalShadow& s) { s.Throw(); });
  pexa::Bind(this).FrameOnce(n * (60 / n) + rest, [](NormalShadow& s) { s.Cycle(); });
}

void NormalShadow::Throw() {
  weapon::Sound("shadowDart");
  PlayAttack();
  if (engine::GameObject* dart = CopyAhead("feibiao_4-1", Pos()))
    dart->AddComponent<PlayerBullet>()->damage = weapon::Damage(ShadowLevel() == 4 ? 0.75f : 0.5f);
}

void FireShadow::Start() {
  CombatShadow::Start();
  Cycle();
}

// Same scheme as the dart clone, with one throw at frame 60 or two at 30 and 60. The shadowSpeed
// talent does not shorten this rest.
void FireShadow::Cycle() {
  const int32_t n = weapon::NumMod() ? 2 : 1;
  if (!weapon::EnemyList().empty())
    for (int32_t i = 1; i <= n; ++i) pexa::Bind(this).FrameOnce((60 / n) * i, [](FireShadow& s) { s.Throw(); });
  pexa::Bind(this).FrameOnce(n * (60 / n) + (weapon::CoolingMod() ? 30 : 60), [](FireShadow& s) { s.Cycle(); });
}

void FireShadow::Throw() {
  PlayAttack();
  if (engine::GameObject* fire = CopyAhead("Skill_fireBall", Pos()))
    fire->AddComponent<FireBullet>()->InitDamage(weapon::Damage(ShadowLevel() == 4 ? 4.5f : 2.0f));
}

void LaserShadow::Start() {
  CombatShadow::Start();
  // Level, damage and the number of beams are read once here, not again for each firing.
  const int32_t damage = weapon::Damage(ShadowLevel() == 4 ? 2.5f : 1.5f);
  laserPr = Beam("Skill_laser1", damage, laserSc);
  if (weapon::NumMod()) laserPr2 = Beam("Skill_laser1", damage, laserSc2);
}

// The beams are copied without this clone as parent, so they are destroyed explicitly.
void LaserShadow::OnDestroy() {
  pexa::GameObject3D::DestroyObj(laserPr);
  pexa::GameObject3D::DestroyObj(laserPr2);
}

void LaserShadow::PlaceBeams() {
  const engine::Vec3 p = Pos();
  // A single beam lies on the clone's own line; a pair is set one unit to each side in z.
  if (!laserPr2) {
    if (laserPr) laserPr->transform().SetPosition(engine::Vec3(p.x + 3, 0.8f, p.z));
    return;
  }
  if (laserPr) laserPr->transform().SetPosition(engine::Vec3(p.x + 3, 0.8f, p.z - 1));
  laserPr2->transform().SetPosition(engine::Vec3(p.x + 3, 0.8f, p.z + 1));
}

void LaserShadow::SetBeams(bool on) {
  for (const auto* b : {&laserPr, &laserPr2})
    if (engine::GameObject* g = b->Get()) g->SetActive(on);
}

// Needs no target: the beams point straight ahead, so aiming only moves them along with the clone
// and succeeds every time.
bool LaserShadow::Aim(bool) {
  PlaceBeams();
  return true;
}

void LaserShadow::Switch(bool on) {
  if (on) {
    if (laserSc) laserSc->ResetLaser();
    if (laserSc2) laserSc2->ResetLaser();
  }
  SetBeams(on);
  if (!on) return;
  weapon::Sound("laserStart");
  weapon::Sound("laserStay");
}

void LaserShadow::FixedUpdate() {
  CombatShadow::FixedUpdate();
  // The duration modifier doubles 120 to 240, and the cooling modifier halves 60 to 30.
  cycle.Step(*this, !weapon::BornEnemyList().empty(), weapon::DurationMod() ? 240 : 120,
             weapon::CoolingMod() ? 30 : 60);
}

void FinalShadow::Start() {
  CombatShadow::Start();
  laserPr = Beam("Skill_laser4", weapon::Damage(4.5f), laserSc);
}

void FinalShadow::OnDestroy() {
  pexa::Timer::ClearByObj(gameObject());
  pexa::GameObject3D::DestroyObj(laserPr);
}

void FinalShadow::SetBeam(bool on) {
  if (engine::GameObject* g = laserPr.Get()) g->SetActive(on);
}

// A lock is kept while its enemy is alive and still in the born list, so the beam does not jump
// whenever another enemy comes closer. Otherwise the born enemy nearest to the clone is taken.
bool FinalShadow::Aim(bool first) {
  if (first) lockObj = nullptr;
  const weapon::EnemyRefs& born = weapon::BornEnemyList();
  const bool locked = lockObj && !lockObj->IsDestroyed() &&
                      std::find(born.begin(), born.end(), lockObj) != born.end();
  if (!locked) {
    lockObj = pexa::GameObject3D::GetNearestObj(Pos(), born);
    if (!lockObj) return false;
  }
  engine::GameObject* beam = laserPr.Get();
  if (!beam) return true;
  const engine::Vec3 p = Pos();
  const engine::Vec3 t = lockObj->transform().position();
  engine::Vec3 d(t.x - p.x, 0, t.z - p.z);
  const float len = glm::length(d);
  // An enemy exactly at the clone's x and z gives length zero; +x then stands in, which avoids a
  // division by zero.
  d = len > 0 ? d / len : engine::Vec3(1, 0, 0);
  // The beam runs along its local x axis: turn that towards the enemy.
  const float yaw = glm::degrees(std::atan2(d.x, d.z)) - 90.0f;
  // An enemy along +x gives yaw 0, one along +z gives -90.
  beam->transform().SetEulerAngles(engine::Vec3(0, yaw, 0));
  beam->transform().SetPosition(engine::Vec3(p.x, 0.8f, p.z) + d * 3.0f);
  return true;
}

void FinalShadow::Switch(bool on) {
  if (on && laserSc) laserSc->ResetLaser();
  SetBeam(on);
  if (!on) return;
  weapon::Sound("laserStart");
  weapon::Sound("laserStay");
}

void FinalShadow::FixedUpdate() {
  CombatShadow::FixedUpdate();
  cycle.Step(*this, !weapon::BornEnemyList().empty(), weapon::DurationMod() ? 360 : 180,
             weapon::CoolingMod() ? 30 : 60);
}

void FollowShadowSc::Start() {
  if (engine::GameObject* model = gameObject()->GetChild(0)) ani = model->GetComponent<engine::Animator>();
  transform().SetLocalScale(engine::Vec3(shadowScale));
}

// Unlike the combat clones there is no easing: position and rotation are set directly, lowered by
// objDownHeight. Without a player the shadow stays where it was.
void FollowShadowSc::LateUpdate() {
  engine::GameObject* player = RunPlayer::Get();
  if (!player) return;
  transform().SetPosition(player->transform().position() - engine::Vec3(0, objDownHeight, 0));
  transform().SetRotation(player->transform().rotation());
}

void FollowShadowSc::Play(const std::string& state) {
  if (engine::Animator* a = ani.Get()) a->Play(state);
}

}  // namespace game
