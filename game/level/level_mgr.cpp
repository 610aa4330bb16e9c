/*
 * Drives a run from the fixed update: curStep selects the checks for a tick, and those checks or
 * the camera callbacks move it on. A stage goes through normalRun, enterCombat,
 * combatCameraPrepare, combat and getBuff, and OnBuffGet then starts the next one; the last stage
 * goes to end instead. passSegNum, the count of finished stages, picks the pair from the level
 * plan. The combat builders share combatBlockList, and the camera callbacks hold a Ref to the
 * level, which may be gone when they run.
 */
#include "game/level/level_mgr.h"
#include "game/level/run_context.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/sky.h"
#include "framework/bound_calls.h"
#include "framework/object_util.h"
#include "framework/sound.h"
#include "framework/timer.h"
#include "game/level/enemy_data_mgr.h"
#include "game/level/camera_sc.h"
#include "game/level/game_config.h"
#include "game/level/pickups.h"
#include "game/level/run_player.h"
#include "game/services/sdk.h"
#include "game/level/global_sc.h"
#include "game/common/resource_mgr.h"
#include "game/common/unshown_texts.h"
#include "game/common/text_table.h"

namespace game {
namespace {

// The camera's change, or at once when the run has no camera (tests without a main camera).
void SwitchCameraOrNow(CameraState state, std::function<void()> endFun) {
  if (CameraSc* cam = CameraSc::Ensure()) {
    cam->SwitchCamera(state, std::move(endFun));
    return;
  }
  if (endFun) endFun();
}

}  // namespace

void LevelMgr::Awake() { globalSc::levelMgr = this; }

void LevelMgr::Start() {
  levelScrollId = engine::Random::Range(0, 6);
  if (curGameLevel < 1 || curGameLevel > JsonCfg::LevelCount()) {
    engine::Log("level: no level " + std::to_string(curGameLevel));
    curStep = SegStep::end;
    return;
  }
  curLevelData = JsonCfg::levelData()[curGameLevel - 1];
  CameraSc::Ensure();
  StageStart(engine::Vec3(0));
  // The theme is decided once, by the first segment; later ones never change it.
  curSegType = ThemeOfSegment(curSegMgr ? curSegMgr->curSeg.Get() : nullptr);
  auto sky = ResourceMgr::skyDic.find(curSegType);
  if (sky != ResourceMgr::skyDic.end()) engine::RenderSettings::SetSkybox(sky->second);
  FillBornGrid();
}

// Builds the segment at pos and loads the waves of stage passSegNum + 1. A wave set that isn't
// found leaves curEnemyData empty, and the first WaveCheck with no enemy listed then wins the
// combat.
void LevelMgr::StageStart(const engine::Vec3& pos) {
  const LevelStagePair& pair = curLevelData[std::clamp(passSegNum, 0, JsonCfg::StageCount() - 1)];
  curSegMgr = std::make_shared<SegMgr>(InstantiateModel(SegmentModel(pair.segNum)), pos);
  const EnemyWaveSet* set = JsonCfg::GetWaveSet(pair.waveSetNum);
  curEnemyData = set ? *set : EnemyWaveSet{};
  bornEnemyWaveNum = 0;
  sdk::SendEvent("begin", std::to_string(curGameLevel) + "-" + std::to_string(passSegNum + 1));
  isEliteOrBossSeg = EnemyDataMgr::IsBossSeg(curGameLevel, passSegNum + 1) ||
                     EnemyDataMgr::IsEliteSeg(curGameLevel, passSegNum + 1);
}

void LevelMgr::FixedUpdate() {
  switch (curStep) {
    case SegStep::normalRun:
      RunEndCheck();
      break;
    case SegStep::enterCombat:
      if (curCombatSegMgr) curCombatSegMgr->SegCreateCheck(curSegType);
      CombatPrepareCheck();
      break;
    case SegStep::combatCameraPrepare:
    case SegStep::getBuff:
      if (curCombatSegMgr) curCombatSegMgr->SegCreateCheck(curSegType);
      break;
    case SegStep::combat:
      if (curCombatSegMgr) curCombatSegMgr->SegCreateCheck(curSegType);
      WaveCheck();
      break;
    case SegStep::empty:
    case SegStep::end:
      break;
  }
  BlockCleanUp();
}

void LevelMgr::BlockCleanUp() {
  if (RunPlayer::Get()) RemoveBlocksBehind(*combatBlockList, RunPlayer::Position().x);
}

void LevelMgr::RunEndCheck() {
  if (!curSegMgr || !curSegMgr->IsSegEnd()) return;
  curStep = SegStep::enterCombat;
  // The builder starts where the segment ended and appends to the shared block list. Timing begins
  // in this step too, so the logged combat time includes the way to the combat block and the
  // camera change.
  curCombatSegMgr = std::make_shared<CombatSegMgr>(curSegMgr->endPos, combatBlockList);
  pexa::SoundMgr::PlaySound("enterCombat");
  sdk::SendEvent("fight", LevelSegStr());
  combatBeginTime = pexa::Timer::currentTime();
}

void LevelMgr::CombatPrepareCheck() {
  if (!curCombatSegMgr || !curCombatSegMgr->playerRunAtCombatBlock()) return;
  // The step must change before the camera call: without a camera the callback runs at once and
  // sets combat, which a later assignment would overwrite.
  curStep = SegStep::combatCameraPrepare;
  if (curSegMgr) curSegMgr->Destroy();
  engine::Ref<LevelMgr> self(this);
  SwitchCameraOrNow(CameraState::enterCombat, [self] {
    LevelMgr* level = self.Get();
    if (!level || level->IsDestroyed()) return;
    // WaveCheck runs only in the combat step, so the first wave is born before it; on an empty
    // list it would move straight on to the second wave.
    level->BornWave();
    level->curStep = SegStep::combat;
    if (RunContext::Get().combatAddShadow) RunContext::Get().combatAddShadow();
    if (RunContext::Get().combatTalentRecoverHp) RunContext::Get().combatTalentRecoverHp();
    level->isCombatResistDamage = true;
    level->ShowWaveText(true);
    sdk::SendNoviceEvent(unshown::kFirstCombat);
  });
}

std::string LevelMgr::WaveText() const {
  return FormatText("hud.wave", {std::to_string(bornEnemyWaveNum + 1), std::to_string(curEnemyData.size())});
}

void LevelMgr::ShowWaveText(bool visible) {
  waveText = WaveText();
  isWaveTextShown = visible;
  if (RunContext::Get().waveText) RunContext::Get().waveText(waveText, visible);
}

void LevelMgr::PruneEnemies() {
  // An enemy destroyed without leaving the list would hold the combat for ever.
  std::erase_if(enemyList, [](const engine::Ref<engine::GameObject>& e) { return !e || e->IsDestroyed(); });
}

// Starts the next wave when at most one enemy is left, but wins only when the last wave is out and
// the list is empty. A survivor of wave 1 therefore fights on beside wave 2 and counts towards its
// limit. The signed cast matters for an empty set: 0 - 1 gives -1, where an unsigned size would
// wrap to a huge number.
void LevelMgr::WaveCheck() {
  ShowWaveText(isWaveTextShown);
  PruneEnemies();
  if (enemyList.size() > 1) return;
  if (bornEnemyWaveNum < static_cast<int32_t>(curEnemyData.size()) - 1) {
    ++bornEnemyWaveNum;
    BornWave();
    return;
  }
  if (!enemyList.empty()) return;
  CombatWon();
}

void LevelMgr::CombatWon() {
  ShowWaveText(false);
  for (const auto& c : coinScList)
    if (CoinSc* coin = c.Get()) coin->canFly = true;
  for (const auto& h : heartScList)
    if (HeartSc* heart = h.Get()) heart->canFly = true;
  coinScList.clear();
  heartScList.clear();
  // Milliseconds to whole seconds, rounded down: 12900 gives 12, so level 3, stage 7 logs
  // "3-7-12s".
  int64_t secs = (pexa::Timer::currentTime() - combatBeginTime) / 1000;
  sdk::SendEvent("killall", LevelSegStr() + "-" + std::to_string(secs) + "s");
  sdk::SendEvent("success", LevelSegStr());
  // passSegNum counts from 0, so with 11 stages the values 0 to 9 lead to a buff and 10 ends the
  // level.
  if (passSegNum < JsonCfg::StageCount() - 1) {
    curStep = SegStep::getBuff;
    PlaceBuffCore();
    sdk::SendNoviceEvent(unshown::kFirstStageCleared);
    return;
  }
  // Set before the camera change, so that WaveCheck can't report the win again while the camera
  // moves.
  curStep = SegStep::end;
  engine::Ref<LevelMgr> self(this);
  SwitchCameraOrNow(CameraState::run, [self] {
    if (LevelMgr* level = self.Get(); level && !level->IsDestroyed()) level->PlaceLevelEnd();
  });
}

void LevelMgr::PlaceBuffCore() {
  engine::GameObject* core = InstantiateModel(ResourceMgr::entryCorePref);
  awaitingBuff_ = true;
  if (!core) return;
  engine::Vec3 end = curCombatSegMgr ? curCombatSegMgr->lastEndPos : engine::Vec3(0);
  core->transform().SetPosition(engine::Vec3(end.x, GameConfig::buffCoreY, end.z));
  if (const auto& add = RunContext::Get().links.addBuffCore) add(core);
  buffCore_ = core;
}

void LevelMgr::OnBuffGet() {
  // Only once per buff pickup: a second call would start a second segment, and one after the
  // last stage would read past the level plan.
  if (!awaitingBuff_ || passSegNum >= JsonCfg::StageCount() - 1) {
    engine::Log("level: OnBuffGet with no buff pickup taken; ignored");
    return;
  }
  awaitingBuff_ = false;
  // Raised before StageStart, which reads it: going from 3 to 4 loads stage 5. The step stays
  // getBuff until the camera callback, so RunEndCheck doesn't look at the new segment before then.
  ++passSegNum;
  gameExpNum += 100;
  std::vector<float> weights{0.5f, 0.4f, 0.1f};
  gameDiamondNum += pexa::ArrayUtil::GetRndElementByPerArr(std::vector<int32_t>{1, 2, 3}, weights);
  StageStart(curCombatSegMgr ? curCombatSegMgr->lastEndPos : engine::Vec3(0));
  sdk::SendNoviceEvent(unshown::kSecondStageEntered);
  engine::Ref<LevelMgr> self(this);
  SwitchCameraOrNow(CameraState::run, [self] {
    LevelMgr* level = self.Get();
    if (!level || level->IsDestroyed()) return;
    if (level->curCombatSegMgr) level->curCombatSegMgr->UpAllBlock();
    level->curStep = SegStep::normalRun;
    if (RunContext::Get().parkourRemoveShadow) RunContext::Get().parkourRemoveShadow();
    level->isParkourResistDamage = true;
  });
}

void LevelMgr::PlaceLevelEnd() {
  if (curCombatSegMgr) curCombatSegMgr->UpAllBlock();
  auto it = ResourceMgr::endBlockList.find(curSegType);
  engine::GameObject* end = it == ResourceMgr::endBlockList.end() ? nullptr : InstantiateModel(it->second);
  if (!end) return;
  engine::Vec3 joint = curCombatSegMgr ? curCombatSegMgr->lastEndPos : engine::Vec3(0);
  // Brings the beginPos marker to the end of the combat blocks: a joint at x 120 and a marker at x
  // 20 give a shift of 100, applied to each direct child and not to the root.
  engine::Vec3 d = joint - MarkerPos(end, "beginPos");
  std::vector<engine::Transform*> children = end->transform().children();
  for (engine::Transform* ch : children) ch->Translate(d);
  for (engine::Transform* ch : children)
    if (ch->gameObject()->name().find("coin") != std::string::npos) ch->gameObject()->AddComponent<EndCoinSc>();
  endBlock_ = end;
}

// Works in two timed steps: one frame after the lift the time scale drops to 0, and 45 frames
// later it is restored before endFun runs. The rigidbody stays kinematic throughout, held by a Ref
// because it may be destroyed meanwhile. showTips is captured so that only a fall that opened the
// tips closes them.
void LevelMgr::PlayerDrop(std::function<void()> endFun) {
  engine::GameObject* player = RunPlayer::Get();
  ++fallNum;
  engine::Ref<engine::Rigidbody> rig(player ? player->GetComponent<engine::Rigidbody>() : nullptr);
  if (player) {
    if (rig) rig->isKinematic = true;
    player->transform().SetPosition(engine::Vec3(player->transform().position().x, 50, 0));
  }
  if (RunContext::Get().refreshHpShow) RunContext::Get().refreshHpShow();
  if (CameraSc* cam = CameraSc::Ensure()) cam->DropFreshCamera();
  bool showTips = !hasShowDropTips;
  if (showTips) {
    if (RunContext::Get().openDropView) RunContext::Get().openDropView();
    hasShowDropTips = true;
  }
  pexa::Bind(this).FrameOnce(1, [rig, showTips, endFun](LevelMgr& level) {
    engine::Engine::Get().SetTimeScale(0);
    level.frozen_ = true;
    // These frames must be counted unscaled, as a scaled wait would not end at time scale 0.
    pexa::Bind(&level).FrameOnce(
        45,
        [rig, showTips, endFun](LevelMgr& l) {
          l.frozen_ = false;
          if (showTips && RunContext::Get().closeDropView) RunContext::Get().closeDropView();
          engine::Engine::Get().SetTimeScale(1);
          if (engine::Rigidbody* r = rig.Get()) r->isKinematic = false;
          if (endFun) endFun();
        },
        true);
  });
}

void LevelMgr::ClearAllCombatBlock() {
  // The list is emptied in place because the combat builder holds the same one; a new list would
  // leave it appending to the old.
  for (const auto& b : *combatBlockList) pexa::GameObject3D::DestroyObj(b);
  combatBlockList->clear();
}

void LevelMgr::OnDestroy() {
  // Drops a pending fall callback, which would have restored the time scale; frozen_ then tells
  // whether that must be done here.
  pexa::Timer::ClearByObj(gameObject());
  // Left during the fall freeze: the world must not stay frozen.
  if (frozen_) engine::Engine::Get().SetTimeScale(1);
  frozen_ = false;
  // The world goes with the run, however the run is left.
  if (curSegMgr) curSegMgr->Destroy();
  ClearAllCombatBlock();
  for (const auto& e : enemyList) pexa::GameObject3D::DestroyObj(e);
  enemyList.clear();
  pexa::GameObject3D::DestroyObj(buffCore_);
  pexa::GameObject3D::DestroyObj(endBlock_);
}

std::string LevelMgr::LevelSegStr() const { return std::to_string(curGameLevel) + "-" + std::to_string(curSegNum()); }

std::string LevelMgr::finishSegProgress() const {
  return std::to_string(passSegNum) + "/" + std::to_string(JsonCfg::StageCount());
}

std::string LevelMgr::currentSegProgress() const {
  return std::to_string(std::min(passSegNum + 1, JsonCfg::StageCount())) + "/" + std::to_string(JsonCfg::StageCount());
}

int32_t LevelMgr::curSegModelNum() const {
  // Same clamp as in StageStart, so both read the same pair; before Start fills the plan the
  // result is 0.
  return curLevelData[std::clamp(passSegNum, 0, JsonCfg::StageCount() - 1)].segNum;
}

}  // namespace game
