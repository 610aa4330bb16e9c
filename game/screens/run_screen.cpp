/*
 * Answers whether a run exists, whether something holds it still and whether it may be paused, and
 * opens the pause screen on that answer. Pause asks CanPause, which asks InRun and IsHeld, so both
 * ways of pausing obey the same rules. No held flag is stored: the state is worked out afresh from
 * the time scale and the stage's children on each call.
 */
#include "game/screens/run_screen.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "framework/stage.h"
#include "game/level/level_mgr.h"
#include "game/player/player_sc.h"
#include "game/screens/game_pause_view.h"
#include "game/screens/screen_kit.h"
#include "game/level/global_sc.h"

namespace game {

pexa::Image2D* RunScreen::Backdrop(pexa::Image2D& root) { return Stretch(Img(&root, "mainView/mask")); }

void RunScreen::CatchPointer(pexa::Image2D& root) { root.mouseEnable(true); }

bool RunHold::InRun() {
  LevelMgr* level = globalSc::levelMgr.Get();
  PlayerSc* player = globalSc::playerSc.Get();
  return level && !level->IsDestroyed() && player && !player->IsDestroyed();
}

bool RunHold::IsHeld() {
  if (engine::Engine::Get().timeScale() != 1.0f) return true;
  pexa::Image2D* stage = pexa::Stage::stageSp.Get();
  if (!stage || !stage->gameobject()) return false;
  // Only components on the stage's direct children are looked at. A closed screen stays in the
  // tree until the frame ends, so it is skipped by its flags.
  for (engine::Transform* ch : stage->gameobject()->transform().children()) {
    engine::GameObject* g = ch->gameObject();
    if (!g || g->IsDestroyed()) continue;
    for (RunScreen* s : g->GetComponents<RunScreen>())
      if (!s->IsDestroyed() && !s->closed() && s->holdsRun()) return true;
  }
  return false;
}

bool RunHold::CanPause() {
  // InRun goes first, so levelMgr is known to be set when curStep is read below.
  if (!InRun() || IsHeld()) return false;
  // Running to the finish line or fighting; a run that has ended waits for its result screen.
  return globalSc::levelMgr.Get()->curStep != SegStep::empty;
}

bool RunHold::Pause() {
  if (!CanPause()) return false;
  pexa::Stage::AddViewCom<GamePauseView>();
  return true;
}

void RunHold::OnWindowLeft() { Pause(); }

}  // namespace game
