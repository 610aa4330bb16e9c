#include "game/autoplay/autoplay_bot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/engine.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "framework/stage.h"
#include "game/autoplay/autoplay_screens.h"
#include "game/enemy/enemy_behavior_5_egglet.h"
#include "game/enemy/enemy_bullet.h"
#include "game/level/level_mgr.h"
#include "game/level/run_player.h"
#include "game/player/player_sc.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "game/screens/screen_flow.h"

namespace game {
namespace {

constexpr float kLateralSpeed = 40;  // the steering keys' speed, units a second
constexpr float kDeadBand = 0.45f;   // a step of the keys moves 0.8
constexpr float kFrameSec = 0.02f;
constexpr float kRunnerRadius = 0.45f;  // the character's capsule
constexpr float kDodgeMargin = 0.12f;  // the keys stop on whole steps: little room is needed
constexpr int kHorizonSteps = 50;     // how far ahead bullets are followed (1 s)
constexpr float kCombatStep = 0.795f;  // a physics step of a held key in combat
constexpr int kMaxCombatSteps = 15;
constexpr float kCombatEdge = 10.05f;  // the combat rails' inner faces (10.5) less the runner's radius
constexpr float kShieldRoom = 0.6f;   // room kept between a hazard and the runner's outermost collider
constexpr float kMoveCost = 0.08f;
constexpr float kInLineBonus = 1.0f;

engine::InputEvent KeyEvent(bool down, int32_t dir) {
  engine::InputEvent e{down ? engine::InputEventType::KeyDown : engine::InputEventType::KeyUp, engine::Vec2(0, 0)};
  e.key = dir > 0 ? engine::Key::left : engine::Key::right;  // screen left is +z
  return e;
}

PlayerSc* ThePlayer() {
  engine::GameObject* g = RunPlayer::Get();
  return g ? g->GetComponent<PlayerSc>() : nullptr;
}

}  // namespace

std::vector<engine::InputEvent> AutoplayBot::Decide() {
  std::vector<engine::InputEvent> out;
  ++frame_;
  if (pendingUp_) {
    // The second half of a tap, one frame after the press, as a finger does.
    out.push_back({engine::InputEventType::PointerUp, tapAt_});
    pendingUp_ = false;
    return out;
  }
  switch (phase_) {
    case Phase::menu:
      // A run already begun (a replay begins it when the record does).
      if (globalSc::levelMgr.Get()) {
        phase_ = Phase::run;
        return out;
      }
      if (observe_) return out;
      // The level begins from the menu, as the script command start-level begins it.
      if (AutoplayScreens::Visible("mainView/beginBtn") && ScreenFlow::Get()) {
        startWanted_ = true;
        phase_ = Phase::run;
      }
      return out;
    case Phase::result:
    case Phase::done:
      ReleaseKeys(out);
      phase_ = Phase::done;
      return out;
    case Phase::run:
      break;
  }

  LevelMgr* level = globalSc::levelMgr.Get();
  if (!level || level->IsDestroyed()) {
    // Back to the menu: the result screen was passed, or a stand-in left at once.
    if (sawRun_) {
      result_.won = reachedEnd_ && !died_;
      ReleaseKeys(out);
      phase_ = Phase::done;
    }
    return out;
  }
  sawRun_ = true;
  ReadRun();
  if (observe_) return {};
  if (TapScreens(out)) return out;
  if (engine::Engine::Get().timeScale() <= 0) return out;  // a screen or a freeze holds the run

  float target = 0;
  switch (level->curStep) {
    case SegStep::normalRun:
      target = ParkourTarget();
      break;
    case SegStep::enterCombat:
    case SegStep::combatCameraPrepare:
    case SegStep::combat:
      target = CombatTarget();
      break;
    case SegStep::getBuff:
    case SegStep::end:
    case SegStep::empty:
      target = 0;  // the pickup and the finish lie in the middle
      break;
  }
  targetZ_ = target;
  Steer(target, out);
  return out;
}

void AutoplayBot::ReadRun() {
  LevelMgr* level = globalSc::levelMgr.Get();
  result_.coins = level->gameCoinNum;
  result_.diamonds = level->gameDiamondNum;
  result_.exp = level->gameExpNum;
  result_.falls = level->fallNum;
  if (level->curStep == SegStep::end) reachedEnd_ = true;
  result_.stages = level->passSegNum + (reachedEnd_ ? 1 : 0);
  if (PlayerSc* p = ThePlayer()) {
    result_.hp = p->playerData.hp;
    result_.maxHp = p->playerData.maxHp();
    if (result_.hp <= 0) died_ = true;
  }
  result_.won = reachedEnd_ && !died_;
}

void AutoplayBot::Steer(float targetZ, std::vector<engine::InputEvent>& out) {
  engine::GameObject* g = RunPlayer::Get();
  if (!g) return;
  const float dz = targetZ - g->transform().position().z;
  const int32_t want = dz > kDeadBand ? 1 : dz < -kDeadBand ? -1 : 0;
  if (want == heldKey_) return;
  if (heldKey_ != 0) out.push_back(KeyEvent(false, heldKey_));
  if (want != 0) out.push_back(KeyEvent(true, want));
  heldKey_ = want;
}

void AutoplayBot::ReleaseKeys(std::vector<engine::InputEvent>& out) {
  if (heldKey_ != 0) out.push_back(KeyEvent(false, heldKey_));
  heldKey_ = 0;
}

float AutoplayBot::ParkourTarget() {
  LevelMgr* level = globalSc::levelMgr.Get();
  engine::GameObject* g = RunPlayer::Get();
  if (!g || !level->curSegMgr) return 0;
  engine::GameObject* seg = level->curSegMgr->curSeg.Get();
  if (!seg) return 0;
  if (!mappedSeg_.Is(seg)) {
    map_ = SegmentMap::Read(seg, level->curSegMgr->beginPos.x, level->curSegMgr->endPos.x);
    mappedSeg_ = seg;
  }
  const engine::Vec3 p = g->transform().position();
  if (p.y < -1) return targetZ_;   // falling: nothing helps now
  if (p.y > 12) return 0;          // put back from above, in the middle
  float v = RunPlayer::kMoveSpeed;
  if (auto* rb = g->GetComponent<engine::Rigidbody>()) v = std::max(v, rb->velocity().x);
  float mx = 0;
  if (map_.MushroomAt(p.x, p.z, 0.45f, &mx)) jumpFromX_ = mx;
  const float airUntil = p.y > 0.2f || jumpFromX_ + LanePlan::kJumpLength > p.x ? jumpFromX_ + LanePlan::kJumpLength
                                                                                   : -std::numeric_limits<float>::max();
  // Every collider of the runner meets hazards, the shield's sphere too.
  float body = LanePlan::kBody;
  for (engine::Collider* c : g->GetComponentsInChildren<engine::Collider>()) {
    const engine::Aabb b = c->bounds();
    body = std::max(body, std::max(b.max.z - p.z, p.z - b.min.z) + kShieldRoom);
  }
  const float look = std::clamp(v * 1.6f, 60.0f, 110.0f);
  const float perX = kLateralSpeed / v;
  float best = targetZ_, bestScore = -std::numeric_limits<float>::max();
  for (float z = -6.5f; z <= 6.51f; z += 0.5f) {
    const float safe = LanePlan::SafeDistance(map_, p.x, p.z, z, perX, look, airUntil, body);
    float score = safe - 0.03f * std::fabs(z - p.z) - 0.01f * std::fabs(z);
    if (std::fabs(z - targetZ_) < 0.3f) score += 0.5f;  // keep a plan unless another is clearly better
    if (score > bestScore) {
      bestScore = score;
      best = z;
    }
  }
  return best;
}

float AutoplayBot::CombatTarget() {
  engine::GameObject* g = RunPlayer::Get();
  LevelMgr* level = globalSc::levelMgr.Get();
  if (!g) return 0;
  const engine::Vec3 p = g->transform().position();
  struct Threat {
    engine::Vec3 rel, step;
    float reach;       // centre distance at which it touches the runner
    int first, last;   // the steps in which it is within 3 of the runner along x
  };
  std::vector<Threat> threats;
  for (EnemyBullet* b : EnemyBullet::LiveBullets()) {
    engine::Transform& t = b->transform();
    const engine::Vec3 rel = t.position() - p;
    if (std::fabs(rel.x) > 45 || std::fabs(rel.z) > 25) continue;
    engine::Vec3 dir = t.forward();
    const float len = glm::length(dir);
    if (len > 0) dir /= len;
    float radius = 0.4f;
    if (auto* c = b->gameObject()->GetComponent<engine::Collider>()) {
      const engine::Aabb box = c->bounds();
      radius = std::max(box.max.x - box.min.x, box.max.z - box.min.z) / 2;
    }
    // The world's drift moves player and bullet alike.
    const engine::Vec3 step = dir * b->speed;
    float lo = 0, hi = kHorizonSteps;
    if (std::fabs(step.x) > 1e-6f) {
      const float a = (-3 - rel.x) / step.x, c = (3 - rel.x) / step.x;
      lo = std::max(lo, std::ceil(std::min(a, c)));
      hi = std::min(hi, std::floor(std::max(a, c)));
    } else if (std::fabs(rel.x) >= 3) {
      continue;
    }
    if (lo > hi) continue;  // never level with the runner within the horizon
    threats.push_back({rel, step, kRunnerRadius + radius + kDodgeMargin, static_cast<int>(lo), static_cast<int>(hi)});
  }
  // Darts fly straight ahead: stand in line with the nearest enemy when it is safe. A Shade
  // comes first: it lays the Egglets, and killing them alone never ends the fight.
  float enemyZ = p.z, nearest = std::numeric_limits<float>::max();
  bool shadeChosen = false;
  for (const auto& e : level->enemyList)
    if (engine::GameObject* eo = e.Get(); eo && !eo->IsDestroyed()) {
      const engine::Vec3 ep = eo->transform().position();
      const bool shade = eo->GetComponent<EnemyCombineBehivor>() != nullptr;
      if (ep.x <= p.x || (shadeChosen && !shade)) continue;
      if ((shade && !shadeChosen) || ep.x - p.x < nearest) {
        nearest = ep.x - p.x;
        enemyZ = ep.z;
        shadeChosen = shade;
      }
    }
  // The keys move the runner by whole steps, and the combat floor's walls stop it: the lanes
  // worth weighing are the stops it can reach.
  const float stepLateral = kCombatStep;
  float best = targetZ_, bestCost = std::numeric_limits<float>::max();
  for (int k = -kMaxCombatSteps; k <= kMaxCombatSteps; ++k) {
    const float z = std::clamp(p.z + stepLateral * static_cast<float>(k), -kCombatEdge, kCombatEdge);
    if (k != 0 && std::fabs(z - (p.z + stepLateral * static_cast<float>(k))) > stepLateral) continue;  // past a wall
    const float dist = std::fabs(z - p.z);
    float danger = 0;
    for (const Threat& th : threats)
      for (int s = th.first; s <= th.last; ++s) {
        const float moved = std::min(dist, stepLateral * s);
        const float pz = p.z + (z > p.z ? moved : -moved);
        const float bx = th.rel.x + th.step.x * s;
        const float bz = p.z + th.rel.z + th.step.z * s - pz;
        const float d2 = bx * bx + bz * bz;
        if (d2 < th.reach * th.reach) {
          // A hit soon weighs more than one that could still be avoided later.
          danger += 10.0f * (1.0f - static_cast<float>(s) / (kHorizonSteps + 10));
          break;
        }
        if (d2 < 9) danger += 0.02f * (9 - d2);
      }
    // Every step of the keys turns the aim away from straight ahead: moving costs throws.
    // Capped below the bonus of standing in line: a far enemy is still worth the walk.
    float cost = danger + std::min(kMoveCost * (dist / stepLateral), 0.5f * kInLineBonus) + 0.01f * std::fabs(z);
    if (nearest < 200) cost -= kInLineBonus * std::exp(-(z - enemyZ) * (z - enemyZ) / 2.0f);
    if (std::fabs(z - targetZ_) < 0.3f) cost -= 0.05f;
    if (cost < bestCost) {
      bestCost = cost;
      best = z;
    }
  }
  return best;
}

bool AutoplayBot::TapScreens(std::vector<engine::InputEvent>& out) {
  if (tapCooldown_ > 0) {
    --tapCooldown_;
    return false;
  }
  auto tap = [&](const engine::Vec2& px) {
    ReleaseKeys(out);
    out.push_back({engine::InputEventType::PointerDown, px});
    tapAt_ = px;
    pendingUp_ = true;
    tapCooldown_ = 10;  // let the screen react before looking again
    waitFrames_ = 0;
    return true;
  };
  engine::Vec2 at;
  if (AutoplayScreens::BestBuffCard(&at)) return tap(at);
  if (AutoplayScreens::Find("gameEndView/sureBtn", &at)) {
    phase_ = Phase::result;
    return tap(at);
  }
  // A screen that holds the run and that the bot does not know: after a while, tap its
  // middle low down, as a player dismissing a notice would.
  if (engine::Engine::Get().timeScale() <= 0) {
    if (++waitFrames_ > 200) return tap(pexa::Stage::StageToScreen(engine::Vec2(375, 1100)));
  } else {
    waitFrames_ = 0;
  }
  return false;
}

}  // namespace game
