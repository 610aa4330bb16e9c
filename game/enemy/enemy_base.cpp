/*
 * Runs the life of one enemy: a birth tween, timed moves chained through callbacks, hits taken,
 * then death with its drops. Start must run before a bullet is armed, since it sets the damage
 * that AddBulletCom hands on. The moves run on frame timers from EveryFrame and stop their timer
 * before the end callback, which lets a behaviour string them into a loop. FixedUpdate shifts the
 * enemy too, so the moves add steps to the current x and z instead of setting them. BeenShoot
 * leads into Die, which pays out, leaves the run's enemy list and destroys the object.
 */
#include "game/enemy/enemy_base.h"

#include <algorithm>
#include <climits>
#include <memory>

#include "engine/core/random.h"
#include "framework/bound_calls.h"
#include "framework/ease_fun.h"
#include "framework/object_util.h"
#include "framework/sprite.h"
#include "framework/timer.h"
#include "game/enemy/enemy_bullet.h"
#include "game/level/enemy_data_mgr.h"
#include "game/enemy/enemy_run.h"
#include "game/enemy/hit_color_sc.h"
#include "game/level/game_config.h"
#include "game/progression/talent_mgr.h"
#include "game/services/sdk.h"
#include "game/common/resource_mgr.h"
#include "game/common/unshown_texts.h"

namespace game {

namespace {

using engine::Vec3;

// The death burst takes the enemy's colour: the puffs alternate between the body's colour and
// a pale shade of it, so a kill reads as that enemy bursting even over ground of its colour.
void TintDeathBurst(engine::GameObject* burst, const engine::Vec4& body) {
  const Vec3 rgb(body);
  // Seven tenths of the way to white: a channel of 0.5 becomes 0.85, and a black one still reaches
  // 0.7.
  const Vec3 light = glm::mix(rgb, Vec3(1), 0.7f);
  int i = 0;
  for (engine::MeshRenderer* r : burst->GetComponentsInChildren<engine::MeshRenderer>(true)) {
    // Alpha is read back and kept, so recolouring leaves each puff as transparent as it was.
    const float a = r->material().color().a;
    r->material().SetColor(engine::Vec4(i++ % 2 ? light : rgb, a));
  }
}

// The arc of a jump or a lob: each frame's rise for a climb to `height` and back in `frames`.
struct Arc {
  // v is the rise speed per frame and g its change per frame. Next returns the mean of the old and
  // new speed, so the rises sum to zero over `frames`. Height 8 in 4 frames gives v = 8 and g =
  // -4, hence 6, 2, -2, -6: up to 8 and back. Neither argument may be zero, as both end up as
  // divisors.
  float v, g;
  Arc(float height, int32_t frames) : v(4 * height / frames), g(-(v * v) / (2 * height)) {}
  float Next() {
    float v2 = v + g;
    float rise = (v2 * v2 - v * v) / (2 * g);
    v = v2;
    return rise;
  }
};

// Replaces the damage of a hit when a talent kills outright; it still goes through the normal
// subtraction in BeenShoot.
constexpr int32_t kKill = 99999999;

}  // namespace

void EnemyBase::Start() {
  EnemyRun& run = EnemyRun::Get();
  engine::GameObject* go = gameObject();
  if (engine::GameObject* first = go->GetChild(0)) ani = first->GetComponent<engine::Animator>();
  // The object's name is the key for hit points, damage and kind, so it must be set before Start
  // runs.
  const std::string& name = go->name();
  if (RecomputesHp()) {
    hp = maxHp = EnemyDataMgr::GetEnemyHp(run.CurGameLevel(), run.CurSegNum(), name);
  }
  damage = EnemyDataMgr::GetEnemyDamage(run.CurGameLevel(), name);
  burnPoint = go->FindChild("BurnPoint");
  IsNormalEnemy = EnemyDataMgr::IsNormalEnemy(name);
}

void EnemyBase::FixedUpdate() {
  // Drift comes first so that the clamp sees the drifted position, and the bar is refreshed last,
  // once the enemy has its place for this step.
  transform().Translate(Vec3(EnemyRun::WorldDrift(), 0, 0));
  KeepInReach();
  RefreshHpBar();
}

// The moves all aim at the birth area ahead of the player, but nothing else bounds them: an
// enemy carried out of reach would hold its combat for ever.
void EnemyBase::KeepInReach() {
  engine::GameObject* player = EnemyRun::Get().Player();
  if (!player) return;
  const float px = player->transform().position().x;
  Vec3 p = transform().position();
  // With the player at 100, a leash of 10 behind and 50 ahead, an x of 80 becomes 90 and an x of
  // 120 stays. The two leashes must not add up to less than zero, or the clamp bounds would cross.
  const float x = std::clamp(p.x, px - GameConfig::enemyLeashBehind, px + GameConfig::enemyLeashAhead);
  if (x == p.x) return;
  p.x = x;
  transform().SetPosition(p);
}

// Covers removals that do not go through Die, which takes the bar down itself.
void EnemyBase::OnDestroy() { DestroyHpBar(); }

// ---- Births ----

void EnemyBase::EnemyBorn(Fun bornEndFun) { RiseBorn(std::move(bornEndFun), true); }

void EnemyBase::RiseBorn(Fun bornEndFun, bool withBar) {
  engine::Transform& t = transform();
  Vec3 p = t.position();
  t.SetPosition(Vec3(p.x, GameConfig::enemyBornY, p.z));
  t.SetRotation(engine::Euler(0, 90, 0));
  t.SetLocalScale(Vec3(GameConfig::enemyBornScale));
  easeDic.Clear();
  easeDic.float_1 = GameConfig::enemyBornScale;
  easeDic.float_2 = GameConfig::enemyBornY;
  easeDic.float_3 = 90;
  // The same EaseDic holds both ends of the tween: the float_ fields are the running values, the
  // added entries their targets. Hence Clear before each birth, and no second tween on easeDic
  // while one runs.
  pexa::EaseDic& aim = easeDic;
  aim.Add("float_1", 1.0f);
  aim.Add("float_2", 0.0f);
  aim.Add("float_3", -90.0f);
  auto update = [](EnemyBase& e) {
    engine::Transform& tr = e.transform();
    tr.SetLocalScale(Vec3(e.easeDic.float_1));
    // x and z are read afresh each time, so drift added by FixedUpdate during the birth is kept.
    Vec3 cur = tr.position();
    tr.SetPosition(Vec3(cur.x, e.easeDic.float_2, cur.z));
    tr.SetRotation(engine::Euler(0, e.easeDic.float_3, 0));
  };
  auto complete = [bornEndFun, withBar](EnemyBase& e) { e.BornEnd(bornEndFun, withBar); };
  pexa::Bind(this).Tween(&easeDic, aim, 1800, pexa::EaseFun::expoIn, complete, update, false, true);
}

void EnemyBase::BossBorn(Fun bornEndFun) {
  engine::Transform& t = transform();
  Vec3 p = t.position();
  t.SetPosition(Vec3(p.x, GameConfig::bossDropY, p.z));
  t.SetRotation(engine::Euler(0, -90, 0));
  easeDic.Clear();
  // Here float_1 is the height, while in RiseBorn it is the scale; each birth needs its own update
  // function.
  easeDic.float_1 = GameConfig::bossDropY;
  easeDic.Add("float_1", 0.0f);
  auto update = [](EnemyBase& e) {
    Vec3 cur = e.transform().position();
    e.transform().SetPosition(Vec3(cur.x, e.easeDic.float_1, cur.z));
  };
  auto complete = [bornEndFun](EnemyBase& e) { e.BornEnd(bornEndFun, true); };
  pexa::Bind(this).Tween(&easeDic, easeDic, 1600, pexa::EaseFun::strongIn, complete, update, false, true);
}

void EnemyBase::BornEnd(const Fun& bornEndFun, bool withBar) {
  // The callback runs first, so a behaviour's opening moves start while isBornEnd is still false
  // and before the bar is created.
  if (bornEndFun) bornEndFun();
  isBornEnd = true;
  if (withBar) CreateHpBar();
}

// ---- Moves ----

void EnemyBase::Jump(Fun jumpEndFun) {
  EnemyRun& run = EnemyRun::Get();
  engine::GameObject* player = run.Player();
  // Without a player the offset cancels out below, and the enemy jumps around its own x.
  float playerX = player ? player->transform().position().x : transform().position().x - GameConfig::enemyBornVecX;
  float r = GameConfig::enemyJumpRadius;
  // One draw per statement, z first, as every build must draw them (argument order is unspecified).
  const float dz = engine::Random::Range(-r, r);
  const float dx = engine::Random::Range(-r, r);
  Vec3 target(playerX + GameConfig::enemyBornVecX + dx, 0, dz);
  Vec3 step = (target - transform().position()) / static_cast<float>(GameConfig::enemyJumpFrame);
  // Shared, because the arc's speed must carry over from one frame to the next inside a callback
  // that may be copied.
  auto arc = std::make_shared<Arc>(GameConfig::enemyJumpHeight, GameConfig::enemyJumpFrame);
  engine::Ref<EnemyBase> self(this);
  jumpTimerId = EveryFrame([self, step, arc, jumpEndFun](int32_t frame) {
    EnemyBase* e = self.Get();
    if (!e) return;
    engine::Transform& t = e->transform();
    // Frames 1 to enemyJumpFrame move the enemy; the landing is handled on the frame after them.
    if (frame <= GameConfig::enemyJumpFrame) {
      t.Translate(Vec3(step.x, arc->Next(), step.z));
      return;
    }
    // Puts the feet exactly on the ground, whatever rounding the summed rises left over.
    Vec3 p = t.position();
    t.SetPosition(Vec3(p.x, 0, p.z));
    // Stopped before the callback, which may start another Jump and overwrite jumpTimerId;
    // stopping afterwards would end the new jump.
    e->Stop(e->jumpTimerId);
    if (jumpEndFun) jumpEndFun();
  });
}

void EnemyBase::EnemyMoveBehavior(Fun completeFun) {
  Vec3 target = EnemyRun::Get().GetRndEnemyBornPos();
  Vec3 step = (target - transform().position()) / 120.0f;
  engine::Ref<EnemyBase> self(this);
  // The id is known only once EveryFrame has returned, so the callback reads it through a shared
  // cell.
  auto id = std::make_shared<int32_t>(0);
  *id = EveryFrame([self, step, id, completeFun](int32_t frame) {
    EnemyBase* e = self.Get();
    if (!e) return;
    e->transform().Translate(step);
    if (frame < 120) return;
    e->Stop(*id);
    // A full wander thus takes 180 frames, 120 walking and 60 standing, before completeFun runs.
    e->After(60, completeFun);
  });
}

void EnemyBase::BulletCurve(const engine::Ref<engine::GameObject>& bulletPref, LandFun bulletMoveEndFun) {
  engine::GameObject* bomb = InstantiateModel(bulletPref, gameObject());
  // With no model there is no flight, and bulletMoveEndFun is not called.
  if (!bomb) return;
  Vec3 from = transform().position();
  bomb->transform().SetPosition(from);
  float xr = GameConfig::bulletCurvyXRadius, zr = GameConfig::bulletCurvyZRadius;
  const float dz = engine::Random::Range(-zr, zr);  // z first, as in the jump above
  const float dx = engine::Random::Range(xr * 0.5f, xr);
  // The bomb lands between half and all of xr towards negative x: from 100 with a radius of 20,
  // between 80 and 90. Its z is drawn around the middle of the floor, not around the enemy.
  Vec3 target(from.x - dx, 0, dz);
  Vec3 step = (target - from) / static_cast<float>(GameConfig::enemyJumpFrame);
  auto arc = std::make_shared<Arc>(GameConfig::bulletCurvyHeight, GameConfig::enemyJumpFrame);
  engine::Ref<engine::GameObject> bombRef(bomb);
  engine::Ref<EnemyBase> self(this);
  auto id = std::make_shared<int32_t>(0);
  *id = EveryFrame([self, bombRef, step, arc, id, bulletMoveEndFun](int32_t frame) {
    EnemyBase* e = self.Get();
    engine::GameObject* b = bombRef.Get();
    if (!e) return;
    // A bomb removed in flight ends the timer without a landing, so nothing bursts.
    if (!b || b->IsDestroyed()) {
      e->Stop(*id);
      return;
    }
    engine::Transform& t = b->transform();
    if (frame <= GameConfig::enemyJumpFrame) {
      Vec3 move(step.x, arc->Next(), step.z);
      t.Translate(move);
      // Nose along the flight path.
      t.SetRotation(engine::FromToRotation(t.forward(), move) * t.rotation());
      return;
    }
    // Copied before the bomb is destroyed, because the callback still needs the point.
    Vec3 landed = t.position();
    e->Stop(*id);
    pexa::GameObject3D::DestroyObj(b);
    if (bulletMoveEndFun) bulletMoveEndFun(landed);
  });
}

void EnemyBase::AddBulletCom(engine::GameObject* bullet, float speed) {
  if (!bullet) return;
  bullet->AddComponent<EnemyBullet>()->InitDamage(damage, speed);
}

// ---- Hits and death ----

bool EnemyBase::BeenShoot(int32_t inDamage) {
  if (hp <= 0) return false;
  // Zero means not yet hit; Die measures the length of the fight from this moment.
  if (shootBeginTime == 0) shootBeginTime = pexa::Timer::currentTime();
  sdk::SendNoviceEvent(unshown::kFirstEnemyHit);
  int32_t d = inDamage;
  // Saturated: a tenfold hit never wraps round to a heal.
  if (TalentMgr::IsGetRareTalent(RareTalentType::tenTimesDamage) && engine::Random::Value() < 0.01f)
    d = static_cast<int32_t>(std::clamp<int64_t>(static_cast<int64_t>(d) * 10, INT32_MIN, INT32_MAX));
  if (TalentMgr::IsGetRareTalent(RareTalentType::lowPerkillEnemy) && engine::Random::Value() <= 0.01f &&
      !EnemyDataMgr::IsBoss(gameObject()->name()))
    d = kKill;
  // Tests the hit points before this hit: of 1000, 99 is enough for the kill and 100 is not. The
  // casts avoid an integer division that would give 0 for any wounded enemy.
  if (TalentMgr::IsGetRareTalent(RareTalentType::killLowerHpEnemy) && maxHp > 0 &&
      static_cast<float>(hp) / static_cast<float>(maxHp) < 0.1f)
    d = kKill;
  // Widened so a huge hit on a large enemy cannot wrap past the bottom of the range.
  int64_t left = static_cast<int64_t>(hp) - d;
  hp = static_cast<int32_t>(std::max<int64_t>(left, INT32_MIN));
  if (hp < 1) {
    Die();
    return true;
  }
  // Only survivors get here, since Die has destroyed the object of a killed one.
  if (HitColorSc* flash = gameObject()->GetComponent<HitColorSc>()) flash->BeenHit();
  TweenHpBar();
  if (hpBack && !hpBack->visible()) hpBack->visible(true);
  return false;
}

void EnemyBase::Die() {
  EnemyRun& run = EnemyRun::Get();
  if (TalentMgr::IsGetRareTalent(RareTalentType::addCombos)) run.AddComboHits(10);
  sdk::SendNoviceEvent(unshown::kFirstEnemyKilled);
  // Milliseconds to whole seconds, rounded down: 2999 is reported as 2s.
  int64_t secs = (pexa::Timer::currentTime() - shootBeginTime) / 1000;
  sdk::SendEvent("kill", run.LevelSegStr() + "-" + std::to_string(secs) + "s");
  hp = 0;
  // Drops come before the removal below because they read the enemy's name, position and body
  // colour.
  DropAll();
  if (EnemyList* list = run.Enemies()) {
    engine::Ref<engine::GameObject> me(gameObject());
    // This changes the run's list, so a caller looping over it while dealing damage must not hold
    // iterators across BeenShoot.
    list->erase(std::remove(list->begin(), list->end(), me), list->end());
  }
  DestroyHpBar();
  pexa::GameObject3D::DestroyObj(gameObject());
}

void EnemyBase::DropAll() {
  EnemyRun& run = EnemyRun::Get();
  const std::string& name = gameObject()->name();
  bool elite = EnemyDataMgr::IsEliteEnemy(name);
  bool big = elite || EnemyDataMgr::IsBoss(name);
  Vec3 p = transform().position();
  if (elite) {
    if (engine::GameObject* heart = InstantiateModel(ResourceMgr::heartPref)) {
      heart->transform().SetPosition(Vec3(p.x, 0.7f, p.z));
      run.AddHeart(heart);
    }
  }
  int32_t level = run.CurGameLevel();
  std::vector<float> weights{0.4f, 0.4f, 0.2f};
  // At level 3 a coin is worth 36 or 37 with 40 percent each, or 38 with 20 percent.
  int32_t value = pexa::ArrayUtil::GetRndElementByPerArr<int32_t>({6 * level + 18, 6 * level + 19, 6 * level + 20},
                                                                 weights);
  // The upper bound is exclusive: 15 to 25 coins for an elite or a boss, 3 to 7 for the rest.
  int32_t count = big ? engine::Random::Range(15, 26) : engine::Random::Range(3, 8);
  for (int32_t i = 0; i < count; ++i) {
    engine::GameObject* coin = InstantiateModel(ResourceMgr::coinPref);
    if (!coin) break;
    coin->SetName("enemyMoney");
    float u = engine::Random::Range(-rndCoinBornRange, rndCoinBornRange);
    float w = engine::Random::Range(-rndCoinBornRange, rndCoinBornRange);
    coin->transform().SetPosition(Vec3(p.x + u, 0.7f, p.z + w));
    // One enemy pays its coin value once; the rest of the pile is for show.
    run.AddCoin(coin, value, i == 0);
  }
  if (engine::GameObject* died = CopyFx("Fx_EnemyDeath")) {
    died->transform().SetPosition(p);
    if (HitColorSc* flash = gameObject()->GetComponent<HitColorSc>()) TintDeathBurst(died, flash->BodyColor());
    run.AddDeathFx(died);
  }
  if (big && engine::Random::Value() <= 0.3f) run.AddScroll();
}

// ---- Timers bound to the enemy ----

int32_t EnemyBase::After(int32_t frames, Fun fn) {
  // Without a delay fn runs at once, before the caller's next statement, and -1 says there is no
  // timer to stop.
  if (frames <= 0) {
    if (fn) fn();
    return -1;
  }
  return pexa::Bind(this).FrameOnce(frames, [fn](EnemyBase&) {
    if (fn) fn();
  });
}

int32_t EnemyBase::EveryFrame(std::function<void(int32_t)> fn) {
  auto frame = std::make_shared<int32_t>(0);
  // Counted up before the call, so fn sees 1 on its first frame. The counter is shared to outlive
  // this function.
  return pexa::Bind(this).FrameLoop(1, [fn, frame](EnemyBase&) { fn(++*frame); });
}

void EnemyBase::Stop(int32_t timerId) { pexa::Timer::ClearById(timerId); }

// Also drops the timers that carry a behaviour's loop, so the enemy stays idle until something
// starts it again.
void EnemyBase::ClearAllTimers() { pexa::Timer::ClearByObj(gameObject()); }

void EnemyBase::PlayAni(const std::string& state) {
  if (engine::Animator* a = ani.Get()) a->Play(state);
}

Vec3 EnemyBase::Pos() const { return transform().position(); }

}  // namespace game
