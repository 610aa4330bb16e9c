/*
 * Runs the result screen of a finished run, for a win or a defeat. Build stops time, takes the
 * run's loot once, draws it and pays it, so the amounts shown and the amounts paid come from the
 * same loot_. The confirm button then asks for a video, and its outcome goes through Answer, which
 * may pay the prize part again before the subclass's Leave. A defeat leaves straight for the menu,
 * while a win first passes through the early equipment gifts. Time stays stopped until OnDestroy
 * sets the scale back to 1.
 */
#include "game/screens/game_end_views.h"

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "framework/sound.h"
#include "framework/stage.h"
#include "framework/storage.h"
#include "game/level/level_mgr.h"
#include "game/level/run_player.h"
#include "game/progression/equipment_mgr.h"
#include "game/screens/equipment_present_view.h"
#include "game/screens/screen_kit.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "game/screens/screen_flow.h"
#include "game/common/unshown_texts.h"
#include "game/common/text_table.h"

namespace game {

namespace {
constexpr float kSlotGap = 60;
const TextStyle kEndText = TextStyle::Heading();  // bold, white, outline 2 black

// Passed as the last continuation of the gift chain as well as called directly; without a
// ScreenFlow it does nothing.
void EnterMenu() {
  if (ScreenFlow* s = ScreenFlow::Get()) s->EnterMainView();
}

// The reveal of one gift; an empty item (a grant that failed) goes straight on.
void ShowPresent(const std::string& equipmentStr, std::function<void()> then) {
  if (equipmentStr.empty()) {
    if (then) then();
    return;
  }
  EquipmentPresentView* v = pexa::Stage::AddViewCom<EquipmentPresentView>();
  if (!v) return;
  v->presentEquipmentStr = equipmentStr;
  // The view carries the rest of the chain in closeFun, so the next step waits there instead of
  // running here.
  v->closeFun = std::move(then);
}
}  // namespace

// Searches the stage's direct children for the shared base class, so a win screen blocks a defeat
// screen and the other way round. Children already marked destroyed are skipped, so a closing
// result screen does not block a new one.
bool GameEndView::AnyOpen() {
  pexa::Image2D* stage = pexa::Stage::stageSp.Get();
  if (!stage || !stage->gameobject()) return false;
  for (engine::Transform* ch : stage->gameobject()->transform().children()) {
    engine::GameObject* g = ch->gameObject();
    if (!g || g->IsDestroyed()) continue;
    if (GameEndView* v = g->GetComponent<GameEndView>(); v && !v->IsDestroyed()) return true;
  }
  return false;
}

// The order matters: the loot must be read before BuildPanel, which draws from both loot_ and
// prizeNumArr.
void GameEndView::Build(pexa::Image2D& root) {
  engine::Engine::Get().SetTimeScale(0);
  loot_ = RunLoot::OfRun();
  // This order must match the icons array in BuildPanel, which pairs pictures and numbers by
  // index.
  prizeNumArr = {loot_.coins, loot_.diamonds, loot_.exp};
  BuildPanel(root);
  pexa::SoundMgr::PlaySound(isWin() ? "gameWin" : "fail");
  CatchPointer(root);
  if (!isWin()) sdk::SendNoviceEvent(unshown::kFirstDeath);
  sdk::ShowInsert();
  sdk::ShowBigNative();
  // The loot is the player's as soon as the screen shows: one write for both parts.
  pexa::SaveBatch batch;
  RunPayout::PayPrize(loot_, isWin());
  RunPayout::PayScrolls(loot_);
}

void GameEndView::BuildPanel(pexa::Image2D& root) {
  Backdrop(root);
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  pexa::Image2D* zone = nullptr;
  float slotY = 0;
  if (isWin()) {
    pexa::Image2D* tag = Img(&root, "gameEndView/successTag");
    Place(tag, Centre(w / 2, tag->height() / 2 + 200));
    zone = Img(&root, "gameEndView/detailZone");
    // The zone is made as wide as the stage, so the slot positions computed from the stage width
    // below are also valid inside it.
    zone->RatioSetWidth(w, true);
    Place(zone, Centre(w / 2, h / 2));
    slotY = zone->height() / 2;
  } else {
    // The defeat's heading ("挑战失败", in its art) stands where the victory's does.
    pexa::Image2D* tag = Img(&root, "gameEndView/failTag");
    Place(tag, Centre(w / 2, tag->height() / 2 + 200));
    zone = Img(&root, "gameEndView/failZone");
    zone->RatioSetWidth(w, true);
    Place(zone, Centre(w / 2, h / 2));
    LevelMgr* level = globalSc::levelMgr.Get();
    const std::string passed = level && !level->IsDestroyed() ? level->finishSegProgress() : "0/11";
    // The heading and slot heights are fractions of the zone's scaled height, so they stay on the
    // same spot of the picture at any stage width.
    pexa::Text2D* title = Txt(zone, kEndText, FormatText("end.cleared", {pexa::Text2D::GetColorStr("#07d1f1", passed)}),
                              Centre(zone->width() / 2, zone->height() * 49 / 388));
    // Both side pictures are placed from the finished title's width, 30 units beyond its ends, so
    // they move outwards with a longer progress text.
    const float tx = title->x(), ty = title->y(), tw = title->width();
    Img(zone, "gameEndView/left", Right(tx - tw / 2 - 30, ty));
    Img(zone, "gameEndView/right", Left(tx + tw / 2 + 30, ty));
    slotY = zone->height() * 239 / 388;
  }

  // Prize slots: coins, diamonds, experience, and the scroll prize when there is one.
  struct Slot {
    pexa::Image2D* node;
    pexa::Text2D* num;
  };
  std::vector<Slot> slots;
  const char* icons[] = {"gameEndView/coin", "gameEndView/diamond", "gameEndView/exp"};
  for (int i = 0; i < 3; ++i) {
    // The x of 0 is provisional: the real one depends on how many slots there are, which is known
    // only after the scroll prize is checked.
    pexa::Image2D* slot = Img(zone, "gameEndView/iconZone", Centre(0, slotY));
    pexa::Image2D* icon = Img(slot, icons[i]);
    icon->RatioSetWidth(60, true);
    Place(icon, CentreOf(slot));
    slots.push_back({slot, Txt(zone, kEndText.Size(35), std::to_string(prizeNumArr[i]))});
  }
  // The id is range-checked because it indexes equipmentNameArr just below; a run without a scroll
  // prize keeps three slots.
  if (loot_.scrollNum > 0 && loot_.scrollId >= 0 && loot_.scrollId < kEquipmentTypeCount) {
    const float slotW = slots.front().node->width();
    pexa::Image2D* frame = Img(zone, "equipmentView/epic");
    frame->RatioSetWidth(slotW, true);
    Place(frame, Centre(0, slotY));
    pexa::Image2D* scroll = Img(frame, "equipmentView/" + EquipmentMgr::equipmentNameArr()[loot_.scrollId] + "Scroll");
    scroll->RatioSetHeight(frame->height() - 30, true);
    Place(scroll, Centre(frame->width() / 2, frame->height() / 2 - 2));
    slots.push_back({frame, Txt(zone, kEndText.Size(35), std::to_string(loot_.scrollNum))});
  }
  const float n = static_cast<float>(slots.size());
  const float sw = slots.front().node->width();
  for (size_t i = 0; i < slots.size(); ++i) {
    // Centres the whole row, gaps included, and gives slot centres. With a width of 720 and slots
    // of 100, three slots start at (720 - 300 - 120) / 2 + 50 = 200 and follow at 360 and 520; a
    // fourth moves the start to 120.
    const float x = (w - n * sw - (n - 1) * kSlotGap) / 2 + sw / 2 + static_cast<float>(i) * (sw + kSlotGap);
    Slot& s = slots[i];
    Place(s.node, Centre(x, slotY));
    Place(s.num, Top(x, slotY + s.node->height() / 2 + 10));
  }

  const float zoneBottom = zone->y() + zone->height() / 2;
  // The handler looks the view up through a Ref at press time, so a press after the view is gone
  // does nothing.
  engine::Ref<GameEndView> self(this);
  pexa::Image2D* sure = Btn(&root, "gameEndView/sureBtn", {}, [self] {
    if (GameEndView* v = self.Get()) v->OnSure();
  });
  const float lineY = zoneBottom + (isWin() ? 30 : 50) + sure->height() / 2;
  Place(sure, Centre(w / 2 - 30 - sure->width() / 2, lineY));
  pexa::Image2D* twice = Img(&root, "gameEndView/double");
  Place(twice, Centre(w / 2 + 30 + twice->width() / 2, lineY));
}

void GameEndView::OnSure() {
  // One video per screen: a second press while it plays pays nothing more.
  if (asked_) return;
  asked_ = true;
  engine::Ref<GameEndView> self(this);
  // The video can outlast this screen, so both callbacks check that the view still exists before
  // Answer pays or leaves.
  sdk::ShowHidenVideo(
      [self] {
        if (GameEndView* v = self.Get(); v && !v->IsDestroyed()) v->Answer(true);
      },
      [self] {
        if (GameEndView* v = self.Get(); v && !v->IsDestroyed()) v->Answer(false);
      });
}

// Only the first outcome counts, so a second callback can neither pay again nor leave twice.
// Watching repeats PayPrize with the same loot that Build already paid; not watching takes nothing
// back.
void GameEndView::Answer(bool watched) {
  if (answered_) return;
  answered_ = true;
  // The scrolls are not doubled.
  if (watched) RunPayout::PayPrize(loot_, isWin());
  Leave();
}

void GameEndView::OnDestroy() {
  sdk::HideBigNative();
  engine::Engine::Get().SetTimeScale(1);
}

// NoviceGiftCheck is static and uses no member of the view, so it can run after Close.
void GameWinView::Leave() {
  Close();
  NoviceGiftCheck();
  pexa::SoundMgr::PlaySound("winGetPrize");
}

void GameWinView::NoviceGiftCheck() {
  StorageBase& s = allGlobal::storage;
  // Level 2 gives index 0 and level 4 gives index 2. Level 1 gives -1 and goes to the menu, as
  // does an index past the end of noviceGiftGet or a gift already taken. The kinds table has three
  // rows and no check of its own, so noviceGiftGet must not hold more than three entries.
  const int32_t index = s.level - 2;  // levels 2, 3 and 4 unlocked: the first three wins
  if (index < 0 || index >= static_cast<int32_t>(s.noviceGiftGet.size()) || s.noviceGiftGet[index]) {
    EnterMenu();
    return;
  }
  static const char* const kFirstWeapons[] = {"0-0-0", "0-0-1", "0-0-2"};
  // Only the first gift of row 0 is random, but the table is built on each call that gets here, so
  // the draw is made for the other rows too.
  const std::string kinds[3][2] = {{kFirstWeapons[engine::Random::Range(0, 3)], "0-2-0"},
                                   {"0-4-0", "0-5-0"},
                                   {"0-3-0", "0-1-0"}};
  std::string first, second;
  {
    // Both grants and the taken mark share one batch. Its scope ends before the reveal, so the
    // saving does not wait for the player to close the present screens.
    pexa::SaveBatch batch;
    first = EquipmentMgr::GetEqupmentByEquipStr(kinds[index][0]);
    second = EquipmentMgr::GetEqupmentByEquipStr(kinds[index][1]);
    // Marked even if a grant returned an empty string: ShowPresent skips that item, and the gift
    // is not tried again.
    s.noviceGiftGet[index] = true;
    pexa::StorageMgr::Save();
  }
  // The run is over: the player stops where it won instead of running on behind the gifts.
  if (engine::GameObject* player = RunPlayer::Get()) player->SetActive(false);
  // The second item is captured by value because this function has returned by the time the first
  // present screen closes.
  ShowPresent(first, [second] { ShowPresent(second, EnterMenu); });
}

void GameFailView::Leave() { EnterMenu(); }

}  // namespace game
