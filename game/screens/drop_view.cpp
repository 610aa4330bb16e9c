/*
 * Puts up the stage-count tip and later takes it down. Nobody keeps a handle to an open tip, so
 * closing works by searching the stage's direct children.
 */
#include "game/screens/drop_view.h"

#include "framework/stage.h"
#include "game/level/level_mgr.h"
#include "game/screens/screen_kit.h"
#include "game/level/global_sc.h"
#include "game/common/text_table.h"

namespace game {

void DropView::Open() { pexa::Stage::AddViewCom<DropView>(); }

void DropView::CloseAll() {
  pexa::Image2D* stage = pexa::Stage::stageSp.Get();
  if (!stage || !stage->gameobject()) return;
  for (engine::Transform* ch : stage->gameobject()->transform().children())
    if (DropView* v = ch->gameObject()->GetComponent<DropView>()) v->Close();
}

void DropView::Build(pexa::Image2D& root) {
  CatchPointer(root);
  Backdrop(root);
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  pexa::Image2D* zone = Img(&root, "inGameView/segZone");
  zone->RatioSetWidth(w, true);
  Place(zone, Centre(w / 2, h / 2));
  LevelMgr* level = globalSc::levelMgr.Get();
  // With no living level the tip still opens and shows the fixed "0/11".
  const std::string passed = level && !level->IsDestroyed() ? level->finishSegProgress() : "0/11";
  const TextStyle big = TextStyle::Heading();
  Txt(zone, big, FormatText("drop.stage", {passed}), Centre(zone->width() / 2, zone->height() * 10 / 388));
  Txt(zone, big.Size(35), Text("drop.cleared"), Centre(zone->width() / 2, zone->height() / 2));
  // The zone is placed by its centre, the two pictures above it by their bottom edges. With the
  // zone's top at 406 the tip ends at 306, and a tip 60 high puts the bottom of the next picture
  // at 196.
  const float zoneTop = zone->y() - zone->height() / 2;
  pexa::Image2D* tip = Img(&root, "inGameView/dropTip", Bottom(w / 2, zoneTop - 100));
  Img(&root, "inGameView/continue", Bottom(w / 2, tip->y() - tip->height() - 50));
}

}  // namespace game
