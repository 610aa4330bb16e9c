/*
 * Runs the player's side of a fight: the attack loop, the damage dealt and taken, and the health
 * bar with its floating numbers. PlayerNormalAtk schedules the throws and then itself; a dart that
 * enters an enemy comes back through TakeDamage and AddStrikePar. BeenHit takes hp through a fixed
 * order of talents, then ends in rebirth or Die. Hp itself lives in the owner's playerData, which
 * FreshHpShow copies to the bar. Delayed work is bound to the PlayerSc and checks combatModule
 * again when it fires, since the module may be gone by then.
 */
#include "game/player/player_combat_module.h"

#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "framework/bound_calls.h"
#include "framework/object_util.h"
#include "framework/sound.h"
#include "framework/stage.h"
#include "framework/timer.h"
#include "game/enemy/enemy_base.h"
#include "game/level/camera_sc.h"
#include "game/level/camera_shake.h"
#include "game/level/game_config.h"
#include "game/level/pickups.h"
#include "game/level/level_mgr.h"
#include "game/player/buff_module.h"
#include "game/player/floating_arc.h"
#include "game/player/player_bullet.h"
#include "game/player/player_sc.h"
#include "game/player/run_views.h"
#include "game/progression/talent_mgr.h"
#include "game/services/sdk.h"
#include "game/level/global_sc.h"
#include "game/common/resource_mgr.h"
#include "game/common/destroy_after.h"
#include "game/common/hp_bar.h"

namespace game {
namespace {

float Talent(const char* key) { return TalentMgr::GetTalentValue(key); }

bool Rare(RareTalentType t) { return TalentMgr::IsGetRareTalent(t); }

// Darts and any type not listed take the default effect.
const char* StrikeKey(int32_t weaponType) {
  switch (static_cast<WeaponType>(weaponType)) {
    case WeaponType::lightning: return "Fx_strike_1";
    case WeaponType::laser: return "Fx_strike_3";
    case WeaponType::other: return "Fx_strike_2";
    default: return "Fx_Strike";
  }
}

}  // namespace

PlayerCombatModule::PlayerCombatModule(engine::GameObject* player) : gameObject(player) {
  if (player) {
    upObj = player->FindInChildren("upPos");
    if (engine::GameObject* model = player->GetChild(0)) ani = model->GetComponent<engine::Animator>();
  }
  BuildHpBar();
}

// The bar hangs on the info layer, not under the player, so it has to be destroyed here.
PlayerCombatModule::~PlayerCombatModule() {
  if (hpTweenId_ >= 0) pexa::Timer::ClearById(hpTweenId_);
  if (pexa::Image2D* back = hpBack.Get()) back->Destroy();
}

PlayerSc* PlayerCombatModule::owner() const {
  engine::GameObject* g = gameObject.Get();
  return g ? g->GetComponent<PlayerSc>() : nullptr;
}

// Without an info layer the bar references stay empty, and the methods that use them check for
// that.
void PlayerCombatModule::BuildHpBar() {
  pexa::Sprite2D* layer = RunViews::InfoLayer();
  if (!layer) return;
  pexa::Image2D* back = HpBar::Frame(layer, "inGameView/hpBack");
  back->mouseEnable(false);
  pexa::Image2D* tween = HpBar::Fill(back, "inGameView/hpTween");
  pexa::Image2D* bar = HpBar::Fill(back, "inGameView/playerBar");
  pexa::Text2D* num = pexa::Text2D::Create();
  num->isBold(false);
  num->fontSize(30);
  num->color("#FFFFFF");
  num->stroke(2);
  num->strokeColor("#000000");
  back->AddChild(num);
  num->MiddlePivot();
  num->pos(back->width() / 2, 0);
  for (pexa::Sprite2D* s : {static_cast<pexa::Sprite2D*>(tween), static_cast<pexa::Sprite2D*>(bar),
                            static_cast<pexa::Sprite2D*>(num)})
    s->mouseEnable(false);
  hpBack = back;
  hpTween = tween;
  hpBar = bar;
  hpNum = num;
}

// Each call schedules the next one, so the loop needs a single start; a second call would run a
// second loop beside it. The cooldown counts from the last throw: with a coolFrame of 60, a
// bulletDelta of 5 and an atkNum of 2, darts leave at frames 5 and 10 and the next call comes at
// 70.
void PlayerCombatModule::PlayerNormalAtk() {
  engine::GameObject* g = gameObject.Get();
  PlayerSc* sc = owner();
  if (!g || !sc) return;
  const int32_t n = sc->playerData.coolFrame;
  LevelMgr* lm = globalSc::levelMgr.Get();
  const bool enemies = lm && !lm->bornEnemyList().empty();
  // Tested only when a volley begins; throws already scheduled still happen if the player leaves
  // the ground.
  const bool grounded = std::abs(g->transform().position().y) <= 0.3f;
  if (enemies && grounded) {
    for (int i = 1; i <= PlayerPropConfig::atkNum; ++i)
      pexa::Bind(sc).FrameOnce(PlayerPropConfig::bulletDelta * i, [](PlayerSc& s) {
        if (s.combatModule) s.combatModule->Throw();
      });
    pexa::Bind(sc).FrameOnce(n + PlayerPropConfig::bulletDelta * PlayerPropConfig::atkNum, [](PlayerSc& s) {
      if (s.combatModule) s.combatModule->PlayerNormalAtk();
    });
  } else {
    // Nothing to shoot at, or in the air: look again next frame without spending the cooldown.
    pexa::Bind(sc).FrameOnce(1, [](PlayerSc& s) {
      if (s.combatModule) s.combatModule->PlayerNormalAtk();
    });
  }
}

void PlayerCombatModule::Throw() {
  engine::GameObject* g = gameObject.Get();
  PlayerSc* sc = owner();
  if (!g || !sc) return;
  if (sc->controlModule) sc->controlModule->PlayAni("attack");
  ++throwCount;
  const engine::Vec3 p = g->transform().position();
  engine::GameObject* dart = CopyFx("feibiao_1-4");
  if (!dart) return;
  dart->transform().SetPosition(engine::Vec3(p.x + 1.5f, GameConfig::playerBulletHeight, p.z));
  // Forward (+z of the object) along the run direction.
  dart->transform().SetEulerAngles(engine::Vec3(0, 90, 0));
  // The damage is fixed at the throw, so a later change of playerData does not reach darts in
  // flight.
  dart->AddComponent<PlayerBullet>()->damage = sc->playerData.damage;
}

// Returns whether this hit killed the enemy. The order of the steps matters: flat element bonus,
// talent, critical, combo. A base of 50 with the talent becomes 60, a critical hit makes it 120,
// and 50 earlier combo hits at doubleHit level 2 give 120 x 1100 / 1000 = 132.
bool PlayerCombatModule::TakeDamage(engine::GameObject* enemy, int32_t baseDamage, bool isElementDamage) {
  PlayerSc* sc = owner();
  if (!enemy || !sc) return false;
  EnemyBase* eb = enemy->GetComponent<EnemyBase>();
  const float r = engine::Random::Value();
  int32_t d = baseDamage;
  if (isElementDamage) d += static_cast<int32_t>(Talent(talentType::elementDamage));
  // "Damage +20 % in the main chapters' parkour levels": every run is one, so the talent
  // raises every hit the player deals.
  if (Rare(RareTalentType::parkourDamageAdd)) d = static_cast<int32_t>(static_cast<float>(d) * 1.2f);
  const bool critical = r < sc->playerData.criticalRate;
  if (critical) d *= 2;
  // +0.1 % per combo hit and level, truncated exactly: in floats 60 x 1.05 would come out 62.
  const int64_t perMille = 1000 + static_cast<int64_t>(doubleHitTime) * sc->buffData.GetBuffLevel(BuffType::doubleHit);
  const int32_t actual = static_cast<int32_t>(static_cast<int64_t>(d) * perMille / 1000);
  // The combo lapses 300 frames after the last hit.
  if (doubleHitTimerId >= 0) pexa::Timer::ClearById(doubleHitTimerId);
  // Each hit replaces the running timer, so only a pause of 300 frames ends the combo.
  doubleHitTimerId = pexa::BindTo(sc, nullptr).FrameOnce(300, [](PlayerSc& s) {
    if (s.combatModule) {
      s.combatModule->doubleHitTime = 0;
      s.combatModule->doubleHitTimerId = -1;
    }
  });
  // Counted after the damage is worked out: the first hit of a combo gets no bonus.
  doubleHitTime += 1;
  ShowHitNumber(enemy, std::to_string(actual), false, critical);
  const bool killed = eb && eb->BeenShoot(actual);
  if (killed && sc->buffData.IsGetBuff(BuffType::hpDrain)) {
    if (engine::GameObject* orb = CopyFx("Fx_blood")) {
      orb->transform().SetPosition(enemy->transform().position());
      orb->AddComponent<HpDrainSc>();
    }
  }
  RunViews::ShowDoubleHit(doubleHitTime);
  return killed;
}

// The effect sits at a fixed height of 2; only x and z come from the hit point.
void PlayerCombatModule::AddStrikePar(const engine::Vec3& hitPos, engine::GameObject* hitObj, int32_t weaponType) {
  if (!hitObj) return;
  engine::GameObject* fx = CopyFx(StrikeKey(weaponType), hitObj);
  if (!fx) return;
  fx->transform().SetPosition(engine::Vec3(hitPos.x, 2, hitPos.z));
  DestroyAfterFrames(fx, 30);
}

// The order of the reductions decides which one-time protections are spent. A hit of 25 from an
// enemy is first halved to 12, then a damageSub of 5 leaves 7. isHitByEnemy opens the flat
// reduction and the dodge; isDrop marks a fall, which cannot kill.
void PlayerCombatModule::BeenHit(int32_t damage, bool isHitByEnemy, bool isDrop) {
  PlayerSc* sc = owner();
  engine::GameObject* g = gameObject.Get();
  if (!sc || !g) return;
  PlayerData& data = sc->playerData;
  // A dead player takes no more hits, so one death does not reach Die twice.
  if (data.hp <= 0) return;
  LevelMgr* lm = globalSc::levelMgr.Get();
  int32_t a = damage;
  if (canSubDamage && Rare(RareTalentType::nextDamageDecrease)) {
    canSubDamage = false;
    // The halving is ready again 3000 ms after the hit that used it.
    pexa::Bind(sc).Once(3000, [](PlayerSc& s) {
      if (s.combatModule) s.combatModule->canSubDamage = true;
    });
    a = static_cast<int32_t>(static_cast<float>(damage) * 0.5f);
  }
  bool miss = false;
  bool dodged = false;
  if (isHitByEnemy) {
    a -= static_cast<int32_t>(Talent(talentType::damageSub));
    // A reduction larger than the hit would otherwise heal the player.
    if (a < 0) a = 0;
    if (Rare(RareTalentType::dodgeAdd) && engine::Random::Value() <= 0.1f) {
      a = 0;
      miss = dodged = true;
    }
  }
  // A dodged hit leaves the one-time parkour protection unspent.
  if (!dodged && lm && lm->curStep == SegStep::normalRun && Rare(RareTalentType::parkourOnceNoDamage) &&
      lm->isParkourResistDamage) {
    lm->isParkourResistDamage = false;
    a = 0;
    miss = true;
  }
  if (isDrop && Rare(RareTalentType::noDropDamage)) a = 0;
  data.hp -= a;
  // Falls leave at least 1 hp, and so do obstacles with the obsCrashNoDie talent. As this comes
  // before the combat protection, a hit already raised to 1 does not use that up.
  if ((isDrop || (!isHitByEnemy && Rare(RareTalentType::obsCrashNoDie))) && data.hp <= 0) data.hp = 1;
  if (lm && lm->curStep == SegStep::combat && lm->isCombatResistDamage && Rare(RareTalentType::onceTimeNoDie) &&
      data.hp <= 0) {
    data.hp = 1;
    lm->isCombatResistDamage = false;
  }
  ShowHitNumber(g, miss ? std::string("miss") : "-" + std::to_string(a), true, false);
  if (a > 0) {
    // A hit that hurt is felt: the edge of the screen flashes red, the picture jolts, a thud.
    RunViews::ShowPlayerHurt();
    CameraShake::Kick();
    pexa::SoundMgr::PlaySound("hurt");
  }
  if (data.hp <= 0) {
    data.hp = 0;
    // Rebirth spends the buff by setting its level to 0, so the next death goes to Die unless the
    // buff is taken again.
    if (sc->buffData.GetBuffLevel(BuffType::reborn) == 1) {
      sc->buffData.SetBuffLevel(BuffType::reborn, 0);
      if (sc->buffModule) sc->buffModule->PlayerRebornAddPar();
      data.Reborn();
    } else {
      Die();
    }
  }
  // The lagging bar shrinks behind the bar.
  if (pexa::Image2D* tw = hpTween.Get()) {
    // Two tweens on one bar would pull scaleX to different targets, so the old one stops first.
    if (hpTweenId_ >= 0) pexa::Timer::ClearById(hpTweenId_);
    const int32_t max = data.maxHp();
    hpDic.Clear();
    // Read after a possible rebirth, so the bar heads for the hp the player ends up with.
    hpDic.Add("scaleX", HpBar::Ratio(data.hp, max));
    hpTweenId_ = pexa::BindTo(sc, tw->gameobject())
                     .Tween<pexa::Sprite2D>(tw, hpDic, hpTweenTime, pexa::EaseFun::linearNone, [](PlayerSc& s) {
                       if (s.combatModule) s.combatModule->hpTweenId_ = -1;
                     });
  }
}

void PlayerCombatModule::Die() {
  LevelMgr* lm = globalSc::levelMgr.Get();
  // The event names the level and the segment being played: level 3 with 4 segments passed sends
  // "3-5". The fail view opens even without a level manager.
  if (lm)
    sdk::SendEvent("fail", std::to_string(lm->curGameLevel) + "-" + std::to_string(lm->passSegNum + 1));
  RunViews::ShowFail();
}

// The front bar jumps to the current hp at once, while hpTween gets there through the tween in
// BeenHit.
void PlayerCombatModule::FreshHpShow() {
  PlayerSc* sc = owner();
  if (!sc) return;
  const int32_t max = sc->playerData.maxHp();
  if (pexa::Image2D* bar = hpBar.Get()) bar->scaleX(HpBar::Ratio(sc->playerData.hp, max));
  if (pexa::Text2D* num = hpNum.Get()) {
    const std::string t = std::to_string(sc->playerData.hp);
    // Written only on a change, which spares setting the same text again.
    if (num->text() != t) num->text(t);
  }
  pexa::Image2D* back = hpBack.Get();
  engine::GameObject* up = upObj.Get();
  if (back && up) {
    engine::Vec2 p = pexa::Stage::WorldPosToStage(up->transform().position());
    back->pos(p.x, p.y - hpUiUpY);
  }
}

// While the camera is in its buff state each call refills the counter; afterwards each call takes
// one off, and the bar returns at 0. The wait covers the camera's switch back: a switch of 500 ms
// with steps of 20000 us would give 500 x 1000 / 20000 + 1 = 26 calls, the extra one covering the
// truncated part.
void PlayerCombatModule::FollowCameraView() {
  CameraSc* cam = globalSc::cameraSc.Get();
  if (cam && !cam->IsDestroyed() && cam->curState == CameraState::buff)
    barHiddenSteps_ = static_cast<int32_t>(CameraSc::kSwitchTime * 1000 / engine::Engine::kFixedStepUs) + 1;
  else if (barHiddenSteps_ > 0)
    --barHiddenSteps_;
  if (pexa::Image2D* back = hpBack.Get()) {
    const bool show = barHiddenSteps_ == 0;
    if (back->visible() != show) back->visible(show);
  }
}

// On the player the colour is red whatever critical says; on an enemy, yellow marks a critical
// hit.
void PlayerCombatModule::ShowHitNumber(engine::GameObject* at, const std::string& text, bool onPlayer, bool critical) {
  pexa::Sprite2D* layer = RunViews::InfoLayer();
  if (!layer || !at) return;
  pexa::Text2D* t = pexa::Text2D::Create();
  layer->AddChild(t);
  t->mouseEnable(false);
  t->isBold(false);
  t->text(text);
  t->color(onPlayer ? "#FF0000" : critical ? "#FFFF00" : "#FFFFFF");
  t->fontSize(critical ? 50 : 30);
  t->stroke(critical ? 3 : 2);
  t->strokeColor("#000000");
  t->MiddlePivot();
  engine::Vec2 start = pexa::Stage::WorldPosToStage(at->transform().position()) - engine::Vec2(0, 50);
  // Comes last because FlyArcOver reads the node's width and height to find a free place, so text
  // and font size must be set by then.
  FlyArcOver(at, t, start, engine::Random::Range(20.0f, 30.0f));
}

// Only shows the amount; hp is not changed here.
void PlayerCombatModule::AddHpShow(int32_t amount) {
  pexa::Sprite2D* layer = RunViews::InfoLayer();
  engine::GameObject* g = gameObject.Get();
  if (!layer || !g) return;
  pexa::Text2D* t = pexa::Text2D::Create();
  layer->AddChild(t);
  t->mouseEnable(false);
  t->isBold(false);
  t->text("+" + std::to_string(amount));
  t->color("#00FF00");
  t->fontSize(50);
  t->stroke(2);
  t->strokeColor("#000000");
  t->MiddlePivot();
  // Starts 30 higher than a hit number. Both fly over the same target object, so healing and
  // damage numbers on the player also make room for each other.
  engine::Vec2 start = pexa::Stage::WorldPosToStage(g->transform().position()) - engine::Vec2(0, 80);
  FlyArcOver(g, t, start, engine::Random::Range(20.0f, 30.0f));
}

}  // namespace game
