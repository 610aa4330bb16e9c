#include "game/screens/combat_view.h"

#include <string>

#include "framework/object_util.h"
#include "framework/stage.h"
#include "framework/storage.h"
#include "game/level/json_cfg.h"
#include "game/screens/menu_kit_standin.h"
#include "game/screens/offer_get_views.h"
#include "game/shell/all_global.h"
#include "game/shell/stage_sc.h"

namespace game {

using namespace menu_kit;

namespace {
const TextStyle kLevelNameStyle{50, "#FFFFFF", 2, "#000000", true};
}

void CombatView::Awake() { curLevel = allGlobal::storage.level; }

void CombatView::Start() {
  Build();
  FreshBtn();
  FreshLevelShow();
}

void CombatView::Build() {
  pexa::Image2D* root = pr();
  if (!root) return;
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  engine::Ref<CombatView> self(this);
  pexa::Stage::SetImgBasePath("mainView/");
  pexa::Image2D* mask = Img(root, "mask", {0, 0}, "levelMask");
  mask->width(w);
  mask->height(h);
  levelMask = mask;

  pexa::Image2D* begin = Btn(root, "beginBtn", Centre(w / 2, 0), [self] {
    if (CombatView* v = self.Get()) v->Begin();
  });
  begin->y(h - 300 - begin->height() / 2);
  beginBtn = begin;
  const float lineY = begin->y();
  pexa::Image2D* left = Btn(root, "left", Centre(0, lineY), [self] {
    if (CombatView* v = self.Get()) v->ChangeLevel(-1);
  });
  left->x(begin->luPos().x - 30 - left->width() / 2);
  leftBtn = left;
  pexa::Image2D* right = Btn(root, "right", Centre(0, lineY), [self] {
    if (CombatView* v = self.Get()) v->ChangeLevel(1);
  });
  right->x(begin->rdPos().x + 30 + right->width() / 2);
  rightBtn = right;

  levelLockBtn = Img(root, "levelLock", Centre(w / 2, h / 2));
  levelName = Txt(root, kLevelNameStyle, "Level 1", {w / 2, 340, 0.5f, 0});
}

bool CombatView::IsLocked() const { return allGlobal::storage.level < curLevel; }

void CombatView::FreshBtn() {
  const bool locked = IsLocked();
  if (pexa::Image2D* b = leftBtn.Get()) b->visible(curLevel > 1);
  if (pexa::Image2D* b = rightBtn.Get()) b->visible(curLevel < JsonCfg::LevelCount());
  if (pexa::Image2D* b = levelLockBtn.Get()) b->visible(locked);
  if (pexa::Image2D* b = levelMask.Get()) b->visible(locked);
  if (pexa::Image2D* b = beginBtn.Get()) {
    pexa::Stage::SetImgBasePath("mainView/");
    b->loadImage(locked ? "beginBtn0" : "beginBtn");
    b->mouseEnable(!locked);
  }
  if (pexa::Text2D* t = levelName.Get()) t->text("Level " + std::to_string(curLevel));
}

void CombatView::FreshLevelShow() {
  pexa::GameObject3D::DestroyObj(levelObj);
  engine::GameObject* obj = engine::GameObject::Create("Level");
  // TODO: obj->AddComponent<MainLevelShow>() for curLevel once the level backdrop lands.
  levelObj = obj;
}

void CombatView::ChangeLevel(int32_t delta) {
  const int32_t to = curLevel + delta;
  // The arrows are hidden at both ends; a stray call outside the table changes nothing.
  if (to < 1 || to > JsonCfg::LevelCount()) return;
  curLevel = to;
  FreshLevelShow();
  FreshBtn();
}

void CombatView::Begin() {
  // A locked level takes no clicks; the rule holds it too.
  if (IsLocked()) return;
  StorageBase& s = allGlobal::storage;
  if (s.phyNum < kBeginPhy) {
    pexa::Stage::AddViewCom<PhyGetView>();
    return;
  }
  s.phyNum -= kBeginPhy;
  pexa::StorageMgr::Save();
  if (StageSc* shell = allGlobal::stageSc.Get()) shell->GameBegin(curLevel);
}

}  // namespace game
