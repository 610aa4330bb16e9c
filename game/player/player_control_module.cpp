/*
 * Drives the player by setting the rigidbody's velocity in each physics step. Step chooses combat
 * or run steering from the camera state, then applies gravity and looks for a fall. Both steering
 * modes share mouseDownVec, which FreshMouseDownVec must fill when a touch begins. A fall passes
 * from DropCheck through a 90-frame dissolve to the run controller's respawn and ends in
 * DropRespawned, with isDrop holding off a second start meanwhile. Trigger and collision handlers
 * act on object names and share isFrameInJump and isDropCheck with that flow.
 */
#include "game/player/player_control_module.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/core/random.h"
#include "framework/bound_calls.h"
#include "framework/object_util.h"
#include "framework/sound.h"
#include "framework/stage.h"
#include "framework/storage.h"
#include "framework/timer.h"
#include "game/common/util.h"
#include "game/level/camera_sc.h"
#include "game/level/json_cfg.h"
#include "game/level/level_mgr.h"
#include "game/player/buff_module.h"
#include "game/player/floating_arc.h"
#include "game/player/input_panel.h"
#include "game/player/player_combat_module.h"
#include "game/player/player_sc.h"
#include "game/player/run_views.h"
#include "game/player/screen_hold.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/progression/level_unlock.h"
#include "game/level/global_sc.h"
#include "game/common/resource_mgr.h"
#include "game/common/destroy_after.h"
#include "game/common/unshown_texts.h"

namespace game {
namespace {

using Cfg = PlayerControlConfig;

// Matches any part of the name, case-sensitively, so "mushroom" also finds "mushroomMesh" and
// names with a suffix.
bool Contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// Null when the object is gone or carries no PlayerSc; callers test the result before using it.
PlayerSc* OwnerOf(const engine::Ref<engine::GameObject>& g) {
  engine::GameObject* o = g.Get();
  return o ? o->GetComponent<PlayerSc>() : nullptr;
}

}  // namespace

// With s = 0.05, an offset of 0.12 goes to 0.07, then 0.02, then 0: max() stops the last step from
// changing the sign.
float Steer::Decay(float c, float s) {
  const float sign = c > 0 ? 1.0f : -1.0f;
  return sign * std::max(std::fabs(c) - s, 0.0f);
}

// Goes at full speed k until one step would cover more than the remaining gap, then takes the
// speed that just closes it. Without that switch the player would swing back and forth around the
// aim.
float Steer::Follow(float p, float a, float k) {
  float v = a > p ? k : -k;
  if (std::fabs(PhysicsUtil::GetTranslateValue(v)) > std::fabs(a - p)) v = PhysicsUtil::GetVelocityValue(a - p);
  return v;
}

// Returns -7 at x = 0, 0 in the middle and +7 at the full width. Callers subtract the result, so a
// finger at the left edge moves the aim by +7 in z. A stage without width gives 0 instead of a
// division by zero.
float Steer::EdgeShift(float mouseX, float stageWidth) {
  const float half = stageWidth / 2;
  return half > 0 ? Cfg::operateOffsetMaxZ * (mouseX - half) / half : 0.0f;
}

// A null player leaves the references empty, and the methods then return early or skip their work.
// The animator and the renderers come from the first child, so the model has to be child 0.
PlayerControlModule::PlayerControlModule(engine::GameObject* player) : gameObject(player) {
  if (!player) return;
  player->transform().SetPosition(engine::Vec3(Cfg::playerBornOffsetX, 0, 0));
  player->transform().SetEulerAngles(bornRotEu);
  rig = player->GetComponent<engine::Rigidbody>();
  if (engine::GameObject* model = player->GetChild(0)) {
    ani = model->GetComponent<engine::Animator>();
    // "Body" first, then every other part, so the whole figure dissolves.
    if (engine::GameObject* body = model->FindInChildren("Body"))
      if (auto* mr = body->GetComponent<engine::MeshRenderer>()) playerMat.emplace_back(mr);
    // Inactive parts are included (true), and the body is skipped because it is already at the
    // front of the list.
    for (engine::MeshRenderer* mr : model->GetComponentsInChildren<engine::MeshRenderer>(true))
      if (playerMat.empty() || !playerMat.front().Is(mr)) playerMat.emplace_back(mr);
  }
}

// The dissolve tween writes into dropDic_, a member of this object, so it must not outlive the
// module.
PlayerControlModule::~PlayerControlModule() {
  if (dropFreshMatTimerId >= 0) pexa::Timer::ClearById(dropFreshMatTimerId);
}

// Intersects the camera ray with the plane y = player's y. From a height of 20 above that plane
// with a direction y of -0.5, the distance along the ray is -20 / -0.5 = 40. Without a camera it
// gives the player's own position, without a player the origin.
engine::Vec3 PlayerControlModule::PointUnderFinger() const {
  engine::GameObject* g = gameObject.Get();
  engine::Camera* cam = engine::Camera::main();
  if (!g || !cam) return g ? g->transform().position() : engine::Vec3(0);
  const engine::Ray ray = cam->ScreenPointToRay(pexa::Stage::StageToScreen(pexa::Stage::mousePos()));
  const engine::Vec3 q = g->transform().position();
  const engine::Vec3 n(0, 1, 0);
  const float dn = glm::dot(ray.direction, n);
  if (std::fabs(dn) < 1e-6f) return q;  // a ray along the plane meets it nowhere
  return ray.origin + ray.direction * (glm::dot(q - ray.origin, n) / dn);
}

// Steering subtracts this offset from the finger's point, so the player doesn't leap under the
// finger at the moment of touch. The y part is zero because steering stays in the ground plane.
void PlayerControlModule::FreshMouseDownVec() {
  engine::GameObject* g = gameObject.Get();
  if (!g) return;
  const engine::Vec3 p = PointUnderFinger();
  const engine::Vec3 pos = g->transform().position();
  mouseDownPos = p;
  mouseDownVec = engine::Vec3(p.x - pos.x, 0, p.z - pos.z);
}

void PlayerControlModule::PlayAni(const std::string& state) {
  if (engine::Animator* a = ani.Get()) a->Play(state);
  if (PlayerSc* sc = OwnerOf(gameObject); sc && sc->buffModule) sc->buffModule->PlayShadowAnimation(state);
}

// The control runs first because it writes the whole velocity, and gravity is then added as a
// force. isFrameInJump is cleared last, so a jump begun in a trigger since the previous step hides
// ground contacts only until this point.
void PlayerControlModule::Step() {
  CameraSc* cam = globalSc::cameraSc.Get();
  if (cam && cam->curState == CameraState::stayCombat)
    PlayerCombatControl();
  else
    PlayerRunControl();
  AddGravity();
  DropCheck();
  isFrameInJump = false;
}

// Keys win over the finger, and with neither the sideways speed falls to 0. A missing panel counts
// as no input.
void PlayerControlModule::PlayerRunControl() {
  engine::GameObject* g = gameObject.Get();
  engine::Rigidbody* rb = rig.Get();
  if (!g || !rb) return;
  const float z = g->transform().position().z;
  const engine::Vec3 v = rb->velocity();
  float vz = 0;
  InputPanel* panel = globalSc::InputPanel.Get();
  const int32_t keyDir = panel ? panel->KeySteer() : 0;
  if (keyDir != 0) {
    // The keys move the aim at the finger's top speed; screen right is -z.
    vz = -static_cast<float>(keyDir) * Cfg::zRunDownFollowSpeed;
  } else if (panel && panel->FingerSteers()) {
    const engine::Vec3 p = PointUnderFinger();
    // Aim = finger point, corrected for the screen edge, less the touch offset. The offset then
    // shrinks by 0.05 a step, so one of 2 units is gone after 40 steps and the player ends up
    // under the finger's aim.
    const float az = p.z - Steer::EdgeShift(pexa::Stage::mousePos().x, pexa::Stage::width()) - mouseDownVec.z;
    mouseDownVec.z = Steer::Decay(mouseDownVec.z, Cfg::zRunNearFollowSpeed);
    vz = Steer::Follow(z, az, Cfg::zRunDownFollowSpeed);
  }
  vz = ScreenHold::LateralSpeed(g, vz);
  // Cleared in this mode too, so no finger movement from the run is left over when combat control
  // reads moveVec.
  if (panel) panel->moveVec = engine::Vec2(0, 0);
  // Forward speed has a floor of 50 but no ceiling, which lets the push from a mushroom or speed
  // arrow last. The vertical speed is passed through, or jumps and falls would stop here.
  rb->SetVelocity(engine::Vec3(std::max(v.x, Cfg::moveSpeed), v.y, vz));
  g->transform().SetEulerAngles(bornRotEu);
}

// Unlike the run, forward speed is set afresh here instead of keeping a higher one. Keys steer
// only sideways; the finger also adds up to 40 either way, giving a forward speed of 10 to 90.
void PlayerControlModule::PlayerCombatControl() {
  engine::GameObject* g = gameObject.Get();
  engine::Rigidbody* rb = rig.Get();
  if (!g || !rb) return;
  InputPanel* panel = globalSc::InputPanel.Get();
  const float m = panel ? panel->moveVec.x : 0.0f;
  const engine::Vec3 pos = g->transform().position();
  const float vy = rb->velocity().y;
  float fx = Cfg::moveSpeed;
  float vz = 0;
  float aimYaw = bornRotEu.y;
  const int32_t keyDir = panel ? panel->KeySteer() : 0;
  if (keyDir != 0) {
    vz = ScreenHold::LateralSpeed(g, -static_cast<float>(keyDir) * Cfg::zCombatDownFollowSpeed);
    aimYaw = bornRotEu.y + static_cast<float>(keyDir) * Cfg::leftRightMoveRotMaxAngle;
    rb->SetVelocity(engine::Vec3(fx, vy, vz));
  } else if (panel && panel->FingerSteers()) {
    const engine::Vec3 p = PointUnderFinger();
    const float ax = p.x + Cfg::operateOffsetX;
    const float az = p.z - Steer::EdgeShift(pexa::Stage::mousePos().x, pexa::Stage::width()) - mouseDownVec.z;
    mouseDownVec.z = Steer::Decay(mouseDownVec.z, Cfg::zCombatNearFollowSpeed);
    vz = ScreenHold::LateralSpeed(g, Steer::Follow(pos.z, az, Cfg::zCombatDownFollowSpeed));
    mouseDownVec.x = Steer::Decay(mouseDownVec.x, Cfg::xCombatNearFollowSpeed);
    const float dx = Steer::Follow(pos.x, ax, Cfg::xCombatDownFollowSpeed);
    // Turns the body only while the finger really moves: within 0.1 either way it faces straight
    // ahead again. From the born yaw of 90, a move to the right aims at 135 and one to the left at
    // 45.
    if (std::fabs(m) > 0.1f) aimYaw = bornRotEu.y + (m > 0 ? 1.0f : -1.0f) * Cfg::leftRightMoveRotMaxAngle;
    fx = Cfg::moveSpeed + dx;
    rb->SetVelocity(engine::Vec3(fx, vy, vz));
  }
  // The character stays between 30 % and 90 % of the screen height.
  const engine::Vec2 sp = pexa::Stage::WorldPosToStage(pos);
  // Reads back what the branches above have just set, which is why they call SetVelocity before
  // the final call below. Without steering it is the speed left from before, and fx is already the
  // base speed.
  const float forward = rb->velocity().x;
  // Stage y grows downwards. On a stage 1000 high, at y 300 or less a forward speed above 50 is
  // cut to 50, and at y 900 or more one below 50 is raised to 50. Moving back into the band stays
  // possible.
  if (sp.y <= Cfg::combatMoveUpDelta * pexa::Stage::height() && forward > Cfg::moveSpeed) fx = Cfg::moveSpeed;
  if (sp.y >= Cfg::combatMoveDownDelta * pexa::Stage::height() && forward < Cfg::moveSpeed) fx = Cfg::moveSpeed;
  const float yaw = g->transform().eulerAngles().y;
  // Closes 30 % of the remaining turn each step: from 90 towards 135 the yaw goes to 103.5, then
  // about 113.
  g->transform().SetEulerAngles(engine::Vec3(0, yaw + (aimYaw - yaw) * 0.3f, 0));
  if (panel) panel->moveVec = engine::Vec2(0, 0);
  rb->SetVelocity(engine::Vec3(fx, vy, vz));
}

// Acceleration mode leaves mass out, so the pull is the same for a player of any weight.
void PlayerControlModule::AddGravity() {
  if (engine::Rigidbody* rb = rig.Get())
    rb->AddForce(engine::Vec3(0, -Cfg::fallingAcceleration, 0), engine::ForceMode::Acceleration);
}

void PlayerControlModule::SetCutoff(float v) {
  for (auto& r : playerMat)
    if (engine::MeshRenderer* mr = r.Get()) mr->material().SetFloat("_Cutoff", v);
}

// The fall animation is restored whenever another state has replaced it below the drop height. The
// part after the isDrop test runs once per fall, until DropRespawned clears the flag.
void PlayerControlModule::DropCheck() {
  engine::GameObject* g = gameObject.Get();
  if (!g || !(g->transform().position().y < static_cast<float>(Cfg::playerDropY))) return;
  if (engine::Animator* a = ani.Get(); a && a->currentState() != "fallLoop") PlayAni("fallLoop");
  if (isDrop) return;
  isDrop = true;
  ++falls;
  sdk::SendNoviceEvent(unshown::kFirstFall);
  PlayerSc* sc = OwnerOf(gameObject);
  // The dissolve: "_Cutoff" from 0 to 1 over the 90 frames of the fall.
  dropDic_.Clear();
  dropDic_.float_1 = 0;
  dropDic_.Add("float_1", 1.0f);
  if (!sc) return;
  dropFreshMatTimerId = pexa::Bind(sc).Tween(&dropDic_, dropDic_, 90 * pexa::Stage::frameTime, pexa::EaseFun::linearNone,
                                             nullptr, [](PlayerSc& s) {
                                               if (PlayerControlModule* c = s.controlModule.get())
                                                 c->SetCutoff(c->dropDic_.float_1);
                                             });
  // Stops the tween before resetting the cutoff, since a late tween update would dissolve the
  // figure again. Both callbacks fetch the module anew from PlayerSc because it may be gone by
  // then.
  pexa::Bind(sc).FrameOnce(90, [](PlayerSc& s) {
    PlayerControlModule* c = s.controlModule.get();
    if (!c) return;
    if (c->dropFreshMatTimerId >= 0) pexa::Timer::ClearById(c->dropFreshMatTimerId);
    c->dropFreshMatTimerId = -1;
    c->SetCutoff(0);
    // Holds a Ref, not a raw pointer, so the respawn step is skipped if the player no longer lives
    // when it is called.
    auto done = [r = engine::Ref<PlayerSc>(&s)] {
      if (PlayerSc* p = pexa::BoundCalls<PlayerSc>::Live(r); p && p->controlModule) p->controlModule->DropRespawned();
    };
    if (LevelMgr* lm = globalSc::levelMgr.Get()) {
      lm->PlayerDrop(done);
    } else if (engine::GameObject* g2 = c->gameObject.Get()) {
      // No run controller (a bare player): put it back above the same place at once.
      g2->transform().SetPosition(engine::Vec3(g2->transform().position().x, 50, 0));
      done();
    }
  });
}

// The player must be back above the drop height by now: once isDrop is cleared, the next DropCheck
// would start another fall. The cost is 5 % of the maximum, rounded down, so 150 hit points lose
// 7.
void PlayerControlModule::DropRespawned() {
  PlayerSc* sc = OwnerOf(gameObject);
  if (!sc) return;
  if (sc->combatModule)
    sc->combatModule->BeenHit(static_cast<int32_t>(static_cast<float>(sc->playerData.maxHp()) * 0.05f), false, true);
  isDrop = false;
  std::string where;
  if (LevelMgr* lm = globalSc::levelMgr.Get()) where = lm->LevelSegStr();
  sdk::SendEvent("cliff", where + "-" + (isDropCheck ? unshown::kFallInARow : unshown::kFallAlone));
  PlayAni("jump");
  // Set after the event is sent, so it marks the next fall as one in a row unless OnCollision sees
  // a level landing first.
  isDropCheck = true;
}

void PlayerControlModule::OnTrigger(engine::Collider* other) {
  engine::GameObject* g = gameObject.Get();
  if (!other || !other->gameObject() || !g) return;
  engine::GameObject* obj = other->gameObject();
  const std::string n = obj->name();
  PlayerSc* sc = OwnerOf(gameObject);
  if (Contains(n, "mushroom")) {
    PlayAni("jump");
    if (engine::Rigidbody* rb = rig.Get()) {
      const engine::Vec3 v = rb->velocity();
      // Drops the vertical speed before the impulse, so the jump is equally high however fast the
      // player was falling.
      rb->SetVelocity(engine::Vec3(v.x, 0, v.z));
      rb->AddForce(engine::Vec3(Cfg::jumpForwardForce, Cfg::jumpForce, 0), engine::ForceMode::Impulse);
    }
    isFrameInJump = true;
    if (engine::GameObject* mesh = obj->FindInChildren("mushroomMesh"))
      if (auto* a = mesh->GetComponent<engine::Animator>()) {
        a->speed = 0.5f;
        a->Play("jump");
      }
    // A mushroom works once.
    for (engine::BoxCollider* box : obj->GetComponents<engine::BoxCollider>()) box->SetEnabled(false);
    pexa::SoundMgr::PlaySound("mushroom");
    sdk::SendNoviceEvent(unshown::kFirstMushroom);
    ShowPerfect();
  } else if (Contains(n, "ArrowSpeed")) {
    PlayAni("spurt");
    if (engine::Rigidbody* rb = rig.Get())
      rb->AddForce(engine::Vec3(Cfg::speedUpForce, 0, 0), engine::ForceMode::Impulse);
    ShowSpeedUp();
    pexa::SoundMgr::PlaySound("speedUp");
  }
  if (n == "SegEnd") Win();
  if (Contains(n, "Obstacles") && sc && sc->combatModule) {
    LevelMgr* lm = globalSc::levelMgr.Get();
    // Damage grows with the level: 15 on level 3, and 5 when there is no level manager.
    sc->combatModule->BeenHit((lm ? lm->curGameLevel : 1) * 5, false, false);
    sdk::SendEvent("obstacle");
  }
}

// The unlock is recorded before Save, so that the save can include it.
void PlayerControlModule::Win() {
  if (LevelMgr* lm = globalSc::levelMgr.Get()) LevelUnlock::OnLevelWon(allGlobal::storage, lm->curGameLevel, JsonCfg::LevelCount());
  pexa::StorageMgr::Save();
  RunViews::ShowWin();
}

// Contacts count only with blocks and bridges. The landing animation and dust need the fallLoop
// state, while the level-ground test below applies in any state.
void PlayerControlModule::OnCollision(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  engine::GameObject* g = gameObject.Get();
  if (!other || !g || isFrameInJump) return;
  if (!Contains(other->name(), "Block") && !Contains(other->name(), "Bridge")) return;
  if (engine::Animator* a = ani.Get(); a && a->currentState() == "fallLoop") {
    PlayAni("run");
    if (engine::GameObject* fx = CopyFx("Fx_toGround", g)) {
      fx->transform().SetLocalPosition(engine::Vec3(0, 0, 0));
      DestroyAfterFrames(fx, 20);
    }
  }
  // A dot product of 0.99 allows a slope of about 8 degrees, so bumping into a block's side
  // doesn't end a series of falls. Only the first contact is examined.
  if (!collision.contacts.empty() && glm::dot(collision.contacts[0].normal, engine::Vec3(0, 1, 0)) >= 0.99f) {
    isDropCheck = false;
    if (CameraSc* cam = globalSc::cameraSc.Get()) cam->DropAtGrid();
  }
}

void PlayerControlModule::ShowSpeedUp() {
  engine::GameObject* g = gameObject.Get();
  if (!g) return;
  engine::GameObject* fx = spurtPar.Get();
  if (fx && !fx->IsDestroyed()) {
    // Drops the old removal timer so the running effect gets a full 60 frames again: a second
    // arrow at frame 40 keeps it until frame 100.
    pexa::Timer::ClearById(spurtTimerId_);
  } else {
    fx = CopyFx("Fx_charge", g);
    if (!fx) return;
    fx->transform().SetLocalPosition(engine::Vec3(0, 1.5f, 0));
    fx->transform().SetLocalEulerAngles(engine::Vec3(0, 90, 0));
    spurtPar = fx;
  }
  engine::Ref<engine::GameObject> ref(fx);
  spurtTimerId_ = pexa::Timer::FrameOnce(60, g, [ref](const pexa::TimerData&) { pexa::GameObject3D::DestroyObj(ref.Get()); });
}

void PlayerControlModule::ShowPerfect() {
  engine::GameObject* g = gameObject.Get();
  pexa::Sprite2D* layer = RunViews::InfoLayer();
  if (!g || !layer) return;
  // The image base path is shared by the whole stage, so it is put back right after loading;
  // otherwise later images would be looked up in "mainView/".
  const std::string saved = pexa::Stage::basePath;
  pexa::Stage::SetImgBasePath("mainView/");
  pexa::Image2D* sign = pexa::Image2D::Create();
  sign->loadImage("Perfect");
  pexa::Stage::SetImgBasePath(saved);
  layer->AddChild(sign);
  sign->MiddlePivot();
  sign->mouseEnable(false);
  const engine::Vec2 start = pexa::Stage::WorldPosToStage(g->transform().position()) - engine::Vec2(0, 100);
  FlyArc(sign, start, engine::Random::Range(30.0f, 40.0f));
}

}  // namespace game
