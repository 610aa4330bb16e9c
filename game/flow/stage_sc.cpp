#include "game/flow/stage_sc.h"

#include "engine/audio/audio_device.h"
#include "engine/core/clock.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "framework/bound_calls.h"
#include "framework/sound.h"
#include "framework/stage.h"
#include "framework/storage.h"
#include "framework/timer.h"
#include "engine/render/camera.h"
#include "game/flow/run_wiring.h"
#include "game/level/camera_sc.h"
#include "game/level/level_mgr.h"
#include "game/level/run_context.h"
#include "game/level/run_player.h"
#include "game/player/input_panel.h"
#include "game/player/player_sc.h"
#include "game/screens/loading_view.h"
#include "game/screens/age_view.h"
#include "game/screens/combat_view.h"
#include "game/screens/game_view.h"
#include "game/screens/in_game_view.h"
#include "game/screens/novice_view.h"
#include "game/screens/run_screen.h"
#include "game/screens/main_view.h"
#include "game/screens/menu_view.h"
#include "game/services/sdk.h"
#include "game/screens/sdk_overlay.h"
#include "game/progression/all_global.h"
#include "game/common/resource_mgr.h"
#include "game/progression/stamina.h"
#include "game/progression/lang_choice.h"
#include "game/flow/run_wiring.h"
#include "game/common/text_table.h"

namespace game {

void StageSc::Awake() {
  WireGame();
  allGlobal::stageSc = this;
  ScreenFlow::Set(this, this);
}

void StageSc::Start() {
  // Only the first finger counts anywhere in the game.
  engine::Engine::Get().SetMultiTouchEnabled(false);
  pexa::Stage::SetStage(gameObject());
  pexa::Stage::SetDefaultFont("gameFont");
  pexa::StorageMgr::InitStorageData(allGlobal::storage);
  if (allGlobal::storage.BringMomentsToNow(engine::Clock::Now())) pexa::StorageMgr::Save();
  LangChoice::Apply(LangChoice::AtStart(allGlobal::storage));
  pexa::SoundMgr::SetSoundEnable(allGlobal::storage.soundEnable);
  pexa::SoundMgr::SetMusicEnable(allGlobal::storage.musicEnable);
  // The services' overlays sit above every screen and outlive the clearing of the stage.
  SdkOverlay::Install(gameObject());
  if (pexa::StorageMgr::SavingDisabled()) sdk::ShowTips(Text(kSaveUnreadableTip));
  pexa::Stage::AddViewCom<LoadingView>();
}

void StageSc::Update() {
  engine::Engine& eng = engine::Engine::Get();
  const engine::Input& in = eng.input();
  if (in.backKeyDownThisFrame()) sdk::ExitFlow();
  // Away from the window: a running game pauses, and nothing is heard while minimised.
  if (in.windowLeftThisFrame()) RunHold::OnWindowLeft();
  engine::AudioDevice::Get().SetPaused(in.windowMinimized());
  sdk::Update(eng.unscaledDeltaTime());
}

void StageSc::GameBegin(int32_t gameLevel) {
  ClearStage();
  WireRun();
  pexa::Stage::AddViewCom<GameView>();
  engine::GameObject* level = engine::GameObject::Create("Level");
  level->AddComponent<LevelMgr>()->curGameLevel = gameLevel;
  engine::GameObject* player = engine::Instantiate(ResourceMgr::kivaroPref.Get());
  RunPlayer::Set(player);
  if (player) player->AddComponent<PlayerSc>();
  pexa::Stage::AddViewCom<InputPanel>();
  pexa::Stage::AddViewCom<InGameView>();
  engine::LogDebug("shell: run of level " + std::to_string(gameLevel));
  JudgeShowNovice();
}

void StageSc::EnterMainView() {
  ClearStage();
  pexa::Stage::AddViewCom<MainView>();
  pexa::Stage::AddViewCom<CombatView>();
  pexa::Stage::AddViewCom<MenuView>();
  JudgeAddAgeView();
}

int32_t StageSc::maxPhyNum() const { return Stamina::MaxPhyNum(); }

void StageSc::CheckPhy() {
  if (Stamina::Recover(allGlobal::storage, pexa::Timer::currentTime(), maxPhyNum())) pexa::StorageMgr::Save();
}

void StageSc::ClearStage() {
  pexa::Stage::ClearStage();
  // The camera belongs to the start scene; only its run controller goes.
  if (engine::Camera* cam = engine::Camera::main())
    if (CameraSc* sc = cam->gameObject()->GetComponent<CameraSc>()) engine::Destroy(sc);
  // Everything of the run that was is forgotten with it; the next run's parts register anew.
  RunContext::End();
  CheckRecoverPhy();
}

void StageSc::CheckRecoverPhy() {
  // Bound to no object, as the shell schedules it again after every clearing of the stage.
  pexa::BindTo(this, nullptr).Loop(1000, [](StageSc& sc) { sc.CheckPhy(); }, true);
}

void StageSc::JudgeShowNovice() {
  pexa::Timer::FrameOnce(1, gameObject(), [](const pexa::TimerData&) {
    if (allGlobal::storage.hasShowNovice) {
      OpenBeginBuff();
      return;
    }
    allGlobal::storage.hasShowNovice = true;
    pexa::Stage::AddViewCom<NoviceView>();
    pexa::StorageMgr::Save();
  });
}

void StageSc::JudgeAddAgeView() {
  if (!allGlobal::ageView) return;
  allGlobal::ageView.Reset();
  pexa::Stage::AddViewCom<AgeView>();  // sets the flag again until dismissed
}

}  // namespace game
