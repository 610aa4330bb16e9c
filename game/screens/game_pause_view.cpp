/*
 * Pauses the run and shows its taken buffs on a fixed board of ten cards, with buttons to give up
 * or go on. Build stops time, and OnDestroy starts it again whichever way the view goes. Both
 * buttons share one flag, so only the first press of either has an effect.
 */
#include "game/screens/game_pause_view.h"

#include <vector>

#include "engine/core/engine.h"
#include "framework/stage.h"
#include "game/player/player_sc.h"
#include "game/screens/buff_card.h"
#include "game/screens/screen_kit.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "game/screens/screen_flow.h"

namespace game {

void GamePauseView::Build(pexa::Image2D& root) {
  Backdrop(root);
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  pexa::Image2D* tag = Img(&root, "buffView/pauseTag");
  Place(tag, Centre(w / 2, tag->height() / 2 + 100));
  BuildCards(root);
  engine::Ref<GamePauseView> self(this);
  // Both buttons reach the view through a Ref, so a press after it is gone does nothing.
  pexa::Image2D* end = Btn(&root, "buffView/endGame", {}, [self] {
    if (GamePauseView* v = self.Get()) v->EndGame();
  });
  Place(end, Centre(w / 2 - 25 - end->width() / 2, h - 160 - end->height() / 2));
  pexa::Image2D* go = Btn(&root, "buffView/continue", {}, [self] {
    if (GamePauseView* v = self.Get()) v->Continue();
  });
  Place(go, Centre(w / 2 + 25 + go->width() / 2, h - 160 - go->height() / 2));
  engine::Engine::Get().SetTimeScale(0);
  CatchPointer(root);
  sdk::ShowInsert();
  sdk::ShowBanner();
}

void GamePauseView::BuildCards(pexa::Image2D& root) {
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  std::vector<BuffType> taken;
  PlayerSc* player = globalSc::playerSc.Get();
  if (player && !player->IsDestroyed()) taken = BuffCard::TakenBuffs(*player);
  for (int i = 0; i < kSlots; ++i) {
    // Dereferencing player is valid here because taken is filled only from a live player; without
    // one, all ten slots show the empty card. Buffs beyond the tenth are not drawn.
    pexa::Image2D* card = i < static_cast<int>(taken.size()) ? BuffCard::Create(&root, *player, taken[i], false)
                                                              : Img(&root, "buffView/normal", Centre(0, 0));
    const float cw = card->width(), ch = card->height();
    // The 120 is two side margins of 30 plus four gaps of 15. On a width of 720 each card is
    // scaled to 120 wide, with centres at 90, 225, 360, 495 and 630, and the last one ends 30 from
    // the edge.
    const float k = ((w - 120) / 5) / cw;
    card->scaleX(k);
    card->scaleY(k);
    const int row = i / 5, col = i % 5;
    const float x = 30 + k * cw / 2 + col * (k * cw + 15);
    // The rows sit 10 above and 10 below the stage's middle, whatever the card height.
    const float y = row == 0 ? h / 2 - 10 - k * ch / 2 : h / 2 + 10 + k * ch / 2;
    card->pos(x, y);
  }
}

// Does not close the view itself; leaving the run is handed to EnterMainView.
void GamePauseView::EndGame() {
  if (leaving_) return;
  leaving_ = true;
  // The run is given up: nothing of its loot is paid.
  if (ScreenFlow* s = ScreenFlow::Get()) s->EnterMainView();
}

void GamePauseView::Continue() {
  if (leaving_) return;
  leaving_ = true;
  Close();
}

void GamePauseView::OnDestroy() { engine::Engine::Get().SetTimeScale(1); }

}  // namespace game
