/*
 * Lets the player browse the levels and start one. Awake takes the stored level as curLevel, and
 * ChangeLevel moves it within the table. The two Refresh methods then bring the backdrop, name,
 * arrows, lock and begin button into line with curLevel without changing it. Begin charges
 * stamina, saves and hands curLevel to ScreenFlow.
 */
#include "game/screens/combat_view.h"

#include <string>

#include "framework/stage.h"
#include "framework/storage.h"
#include "game/level/json_cfg.h"
#include "game/level/main_level_show.h"
#include "game/screens/offer_get_views.h"
#include "game/screens/screen_kit.h"
#include "game/progression/all_global.h"
#include "game/screens/screen_flow.h"

namespace game {

void CombatView::Awake() { curLevel = allGlobal::storage.level; }

void CombatView::Build(pexa::Image2D& root) {
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  engine::Ref<CombatView> self(this);
  levelMask = Stretch(Img(&root, "mainView/mask"));

  pexa::Image2D* begin = Btn(&root, "mainView/beginBtn", Centre(w / 2, 0), [self] {
    if (CombatView* v = self.Get()) v->Begin();
  });
  // Set after creation because it needs the button's height: the lower edge ends 300 above the
  // bottom of the stage. The arrows are then placed from this button's corners, 30 away on each
  // side.
  begin->y(h - 300 - begin->height() / 2);
  beginBtn = begin;
  pexa::Image2D* left = Btn(&root, "mainView/left", Centre(0, begin->y()), [self] {
    if (CombatView* v = self.Get()) v->ChangeLevel(-1);
  });
  left->x(begin->luPos().x - 30 - left->width() / 2);
  leftBtn = left;
  pexa::Image2D* right = Btn(&root, "mainView/right", Centre(0, begin->y()), [self] {
    if (CombatView* v = self.Get()) v->ChangeLevel(1);
  });
  right->x(begin->rdPos().x + 30 + right->width() / 2);
  rightBtn = right;

  levelLockBtn = Img(&root, "mainView/levelLock", StageCentre());
  levelName = Txt(&root, TextStyle::Heading(), "", Top(w / 2, 340));
  RefreshLevelButtons();
  RefreshLevelShow();
}

// The stored level itself is open: with 4 stored, level 4 can be played and level 5 can only be
// looked at.
bool CombatView::IsLocked() const { return allGlobal::storage.level < curLevel; }

void CombatView::RefreshLevelButtons() {
  const bool locked = IsLocked();
  SetShown(leftBtn.Get(), curLevel > 1);
  SetShown(rightBtn.Get(), curLevel < JsonCfg::LevelCount());
  SetShown(levelLockBtn.Get(), locked);
  SetShown(levelMask.Get(), locked);
  SetPicture(beginBtn.Get(), locked ? "mainView/beginBtn0" : "mainView/beginBtn");
  SetClickable(beginBtn.Get(), !locked);
  if (pexa::Text2D* t = levelName.Get()) {
    SetText(t, "Level " + std::to_string(curLevel));
    Place(t, Top(pexa::Stage::width() / 2, 340));  // stays centred as the name's width changes
  }
}

void CombatView::RefreshLevelShow() {
  MainLevelShow* show = MainLevelShow::Show(curLevel);
  // Cleared when no backdrop comes back, so it doesn't keep pointing at the previous level's
  // object.
  levelObj = show ? show->gameObject() : nullptr;
}

void CombatView::ChangeLevel(int32_t delta) {
  const int32_t to = curLevel + delta;
  // The arrows are hidden at both ends; a stray call outside the table changes nothing.
  if (to < 1 || to > JsonCfg::LevelCount()) return;
  curLevel = to;
  RefreshLevelShow();
  RefreshLevelButtons();
}

void CombatView::Begin() {
  // A locked level takes no clicks; the rule holds it too.
  if (IsLocked()) return;
  StorageBase& s = allGlobal::storage;
  // Exactly 5 is enough and leaves 0; with 4 the offer opens and nothing is charged.
  if (s.phyNum < kBeginPhy) {
    pexa::Stage::AddViewCom<PhyGetView>();
    return;
  }
  s.phyNum -= kBeginPhy;
  // Saved before the run begins, so quitting during the level doesn't give the stamina back.
  pexa::StorageMgr::Save();
  if (ScreenFlow* shell = ScreenFlow::Get()) shell->GameBegin(curLevel);
}

}  // namespace game
