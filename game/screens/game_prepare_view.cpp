/*
 * Holds the run still for a short count-in, then starts it. Build stops time and shows "ready"
 * while the player and its shadow idle on unscaled time; a frame timer then calls Go, which
 * restarts time, switches both to running and schedules the close. The started_ flag marks that
 * hand-over, and OnDestroy does the same release if the view goes before it.
 */
#include "game/screens/game_prepare_view.h"

#include "engine/anim/animator.h"
#include "engine/core/engine.h"
#include "framework/bound_calls.h"
#include "framework/sound.h"
#include "framework/stage.h"
#include "game/level/run_player.h"
#include "game/player/buff_module.h"
#include "game/player/player_sc.h"
#include "game/level/global_sc.h"
#include "game/screens/screen_kit.h"

namespace game {

namespace {
// The animator is looked up on the first child, not on the object itself. A missing object or one
// without children gives null, which SetAnimators skips, so a run without a shadow needs no
// special case.
engine::Animator* ModelAnimator(engine::GameObject* g) {
  if (!g || g->transform().children().empty()) return nullptr;
  return g->transform().children().front()->gameObject()->GetComponent<engine::Animator>();
}
// The shadow that runs behind the player in parkour, when the shadow buff made one.
engine::GameObject* FollowShadow() {
  PlayerSc* sc = globalSc::playerSc.Get();
  if (!sc || sc->IsDestroyed() || !sc->buffModule) return nullptr;
  return sc->buffModule->followShadow.Get();
}
}  // namespace

void GamePrepareView::Build(pexa::Image2D& root) {
  CatchPointer(root);
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  pexa::Image2D* ready = Img(&root, "mainView/ready");
  ready->RatioSetWidth(400, true);
  Place(ready, Centre(0.5f * w, 0.3f * h));
  ready_ = ready;
  pexa::SoundMgr::PlaySound("ready");
  pexa::Image2D* go = Img(&root, "mainView/go");
  go->RatioSetWidth(300, true);
  Place(go, Centre(0.5f * w, 0.3f * h));
  // Built now but hidden, at the same centre as "ready", so Go only has to swap the two.
  go->visible(false);
  go_ = go;
  left_ = Img(&root, "mainView/leftArrow", Centre(0.25f * w, 0.5f * h));
  right_ = Img(&root, "mainView/rightArrow", Centre(0.75f * w, 0.5f * h));

  playerAni = ModelAnimator(RunPlayer::Get());
  shadowAni = ModelAnimator(FollowShadow());
  SetAnimators(true, "idle");
  engine::Engine::Get().SetTimeScale(0);
  // The count must go on while the time scale is 0, hence the unscaled list. At 60 frames per
  // second, 60 frames are one second and the 30 in Go half a second.
  pexa::Bind(this).FrameOnce(kReadyFrames, [](GamePrepareView& v) { v.Go(); }, true);
}

void GamePrepareView::Go() {
  SetShown(ready_.Get(), false);
  SetShown(left_.Get(), false);
  SetShown(right_.Get(), false);
  SetShown(go_.Get(), true);
  // The view stays for the "go" picture, but its root stops taking the pointer so that the player
  // can steer at once.
  if (pexa::Image2D* root = pr()) root->mouseEnable(false);
  pexa::SoundMgr::PlaySound("go");
  // From here holdsRun is false, and OnDestroy leaves time and animators alone, so closing neither
  // restarts the run animation nor undoes a stop set by another screen meanwhile.
  started_ = true;
  engine::Engine::Get().SetTimeScale(1);
  SetAnimators(false, "run");
  pexa::Bind(this).FrameOnce(kGoFrames, [](GamePrepareView& v) { v.Close(); }, true);
}

void GamePrepareView::SetAnimators(bool unscaled, const char* state) {
  for (const auto& ref : {playerAni, shadowAni})
    if (engine::Animator* a = ref.Get()) {
      // In normal mode the idle animation would freeze with the time scale at 0; Go returns the
      // animators to normal so that later stops hold them too.
      a->updateMode = unscaled ? engine::AnimatorUpdateMode::UnscaledTime : engine::AnimatorUpdateMode::Normal;
      a->Play(state);
    }
}

void GamePrepareView::OnDestroy() {
  // Left before "go" (the stage cleared): neither the animators nor the game stay stopped.
  if (started_) return;
  SetAnimators(false, "run");
  engine::Engine::Get().SetTimeScale(1);
}

}  // namespace game
