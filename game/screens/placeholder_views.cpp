/*
 * Publishes the main view through globalSc::mainView as it wakes.
 */
#include "game/screens/placeholder_views.h"

#include "game/shell/global_sc.h"

namespace game {

void MainView::Awake() { globalSc::mainView = this; }

}  // namespace game
