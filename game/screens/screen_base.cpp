/*
 * Runs a screen's life: Start draws it once, Update refreshes it until Close.
 */
#include "game/screens/screen_base.h"

namespace game {

void Screen::Start() {
  pexa::Image2D* root = pr();
  if (!root || built_) return;
  built_ = true;
  Frame(*root);
  Build(*root);
  // Build may already have closed the screen.
  if (!closed_) Refresh();
}

void Screen::Update() {
  if (built_ && !closed_ && pr()) Refresh();
}

void Screen::Close() {
  if (closed_) return;
  closed_ = true;
  if (pexa::Image2D* root = pr()) root->Destroy();
}

}  // namespace game
