/*
 * Keeps the run's text layer: stage progress, wave text and combo count. Awake registers the HUD
 * and plugs its functions into RunContext, so run code can show texts and open screens through
 * those hooks. Refresh fills in the stage progress, while the wave and combo texts stay hidden
 * until they are called for. Each hit restarts the combo's chain of timed steps, all bound to the
 * combo's node so that they can be cancelled together.
 */
#include "game/screens/game_view.h"
#include "game/level/run_context.h"

#include "framework/stage.h"
#include "framework/bound_calls.h"
#include "framework/timer.h"
#include "game/level/level_mgr.h"
#include "game/level/run_links.h"
#include "game/player/buff_core.h"
#include "game/player/player_sc.h"
#include "game/screens/buff_views.h"
#include "game/screens/drop_view.h"
#include "game/screens/screen_kit.h"
#include "game/level/global_sc.h"
#include "game/common/text_table.h"

namespace game {

namespace {
TextStyle HudText(int32_t size, const char* colour) {
  return TextStyle::Outlined(size).Color(colour);
}
}  // namespace

void GameView::Awake() {
  globalSc::gameView = this;
  // Looks the HUD up at call time instead of capturing this, so a late call cannot reach a
  // destroyed view and goes to the newest HUD.
  RunContext::Get().waveText = [](const std::string& text, bool visible) {
    if (GameView* v = globalSc::gameView.Get(); v && !v->IsDestroyed()) v->SetWaveText(text, visible);
  };
  RunContext::Get().openDropView = [] { DropView::Open(); };
  RunContext::Get().closeDropView = [] { DropView::CloseAll(); };
  RunContext::Get().showBuffView = [] { pexa::Stage::AddViewCom<BuffView>(); };
}

void GameView::OnDestroy() {
  // The run's HUD is gone: its hooks go with it, unless the next run's HUD has taken them.
  if (globalSc::gameView.Get() != this) return;
  RunContext::Get().waveText = nullptr;
  RunContext::Get().openDropView = nullptr;
  RunContext::Get().closeDropView = nullptr;
  RunContext::Get().showBuffView = nullptr;
}

void GameView::Build(pexa::Image2D& root) {
  // Bars and numbers added here must never block the touch panel beneath.
  root.mouseEnable(false);
  pexa::Text2D* seg = Txt(&root, HudText(40, "#FFFFFF"), FormatText("hud.stage", {"1/11"}));
  Place(seg, Centre(pexa::Stage::width() / 2, seg->height() / 2 + 80));
  segProgressTxt = seg;
  pexa::Text2D* wave = Txt(&root, HudText(30, "#FFFFFF"), FormatText("hud.wave.start", {"0", "0"}));
  // Half the width plus 30 puts the left edge at 30, the edge that SetWaveText later preserves.
  Place(wave, Centre(wave->width() / 2 + 30, 300));
  wave->visible(false);
  enemyWaveTxt = wave;
  pexa::Text2D* combo = Txt(&root, HudText(50, "#FFFF00"), FormatText("hud.combo", {"0"}));
  // The wave's y is its centre, so with a text height of 40 the combo starts at 300 + 40 + 30 =
  // 370, which is 50 below the wave's bottom edge.
  Place(combo, TopLeft(30, wave->y() + wave->height() + 30));
  combo->visible(false);
  doubleHitTxt = combo;
}

// Without a live level the text from Build stays.
void GameView::Refresh() {
  if (LevelMgr* level = globalSc::levelMgr.Get(); level && !level->IsDestroyed())
    SetText(segProgressTxt.Get(), FormatText("hud.stage", {level->currentSegProgress()}));
}

void GameView::SetWaveText(const std::string& text, bool visible) {
  pexa::Text2D* wave = enemyWaveTxt.Get();
  if (!wave) return;
  // The text keeps its left edge where the layout put it, whatever its length.
  const float left = wave->x() - wave->width() / 2;
  // Changing the text changes its width, so the left edge had to be read first. A text 100 wide
  // centred at 80 starts at 30; if the new one is 160 wide, its centre moves to 110.
  SetText(wave, text);
  Place(wave, Centre(left + wave->width() / 2, 300));
  SetShown(wave, visible);
}

void GameView::PlayerAtkShowDoubleHit() {
  pexa::Text2D* combo = doubleHitTxt.Get();
  PlayerSc* player = globalSc::playerSc.Get();
  if (!combo) return;
  // Cancels what the previous hit left pending on this node; otherwise its hide step could blank
  // the new count.
  pexa::Timer::ClearByObj(combo->gameobject());
  combo->visible(true);
  const int32_t hits = player && player->combatModule ? player->combatModule->doubleHitTime : 0;
  SetText(combo, FormatText("hud.combo", {std::to_string(hits)}));
  // An interrupted pulse can leave the text at any scale between 1 and 1.2, so the new one starts
  // from 1.
  combo->scaleX(1);
  combo->scaleY(1);
  ComboStep(0);
}

// 0: grow to 1.2 in 100 ms, 1: back to 1 in 100 ms, 2: hidden 1000 ms later.
void GameView::ComboStep(int32_t step) {
  pexa::Text2D* combo = doubleHitTxt.Get();
  if (!combo) return;
  // Binding to the combo's node is what lets PlayerAtkShowDoubleHit cancel the chain. Undisturbed,
  // the text hides about 1200 ms after a hit; with hits every 500 ms it stays visible.
  auto calls = pexa::BindTo(this, combo->gameobject());
  if (step == 2) {
    calls.Once(1000, [](GameView& v) { SetShown(v.doubleHitTxt.Get(), false); });
    return;
  }
  const float to = step == 0 ? 1.2f : 1.0f;
  // The dictionary is reused by both tween steps, so the last targets are cleared before the new
  // ones are added.
  doubleHitDic.Clear();
  doubleHitDic.Add("scaleX", to);
  doubleHitDic.Add("scaleY", to);
  calls.Tween<pexa::Sprite2D>(combo, doubleHitDic, 100, pexa::EaseFun::linearNone,
                              [step](GameView& v) { v.ComboStep(step + 1); });
}

}  // namespace game
