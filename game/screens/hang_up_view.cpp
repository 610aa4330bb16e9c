/*
 * Shows what HangUpRules reports about the idle pile and passes the rewards on to PropGetView.
 * Build draws the pile once, as a snapshot, while Refresh rewrites only the time text. Both
 * buttons end by closing the popup: Collect does so at once, QuickReward when the rules call back.
 * The button handlers hold a Ref and look the view up on each press, so a press that finds no view
 * does nothing.
 */
#include "game/screens/hang_up_view.h"

#include <string>

#include "framework/storage.h"
#include "framework/timer.h"
#include "game/common/util.h"
#include "game/progression/equipment_mgr.h"
#include "game/progression/equipment_types.h"
#include "game/progression/hang_up_rules.h"
#include "game/screens/prop_get_view.h"
#include "game/screens/screen_kit.h"
#include "game/services/sdk.h"

namespace game {

namespace {
std::string TimeText() { return pexa::Timer::ConvertToHourMinSec(HangUpRules::hangUpTime()); }
}  // namespace

void HangUpView::OnDestroy() { sdk::HideBanner(); }

void HangUpView::Build(pexa::Image2D& root) {
  engine::Ref<HangUpView> self(this);
  pexa::Image2D* zone = Img(&root, "hangUpView/zone", StageCentre());
  const float pw = zone->width();
  QuietBtn(zone, "hangUpView/exitBtn", TopLeft(467, 101), [self] {
    if (HangUpView* v = self.Get()) v->Close();
  });
  pexa::Image2D* timeBg = Img(zone, "hangUpView/timeBg", Centre(pw / 2, 162));
  hangUpTimeTxt = Txt(timeBg, TextStyle::Amount(), TimeText(), Centre(103, 24));

  pexa::Image2D* coinBg = Img(zone, "hangUpView/coinBg", Centre(0, 230));
  // The x of a centred picture is its middle, so 25 plus half its own width leaves a gap of 50
  // between the two rate plates, whatever their sizes.
  coinBg->x(pw / 2 - 25 - coinBg->width() / 2);
  Txt(coinBg, TextStyle::Amount(), std::to_string(HangUpRules::coinHourOutPut()) + "/h", Centre(111, 28));
  pexa::Image2D* expBg = Img(zone, "hangUpView/expBg", Centre(0, 230));
  expBg->x(pw / 2 + 25 + expBg->width() / 2);
  Txt(expBg, TextStyle::Amount(), std::to_string(HangUpRules::expHourOutPut()) + "/h", Centre(111, 28));

  // The pile as it stands now; reading the scrolls rolls the hours that became due.
  const int32_t coin = HangUpRules::hangUpCoin();
  const int32_t exp = HangUpRules::hangUpExp();
  // Counts the tiles really added, so an empty reward leaves no hole: with no coins, experience
  // takes slot 0.
  int index = 0;
  if (coin > 0) AddTile(zone, index++, "coin", Util::ConvertNumStr(static_cast<float>(coin)));
  if (exp > 0) AddTile(zone, index++, "exp", Util::ConvertNumStr(static_cast<float>(exp)));
  const auto& names = EquipmentMgr::equipmentNameArr();
  // The type indexes names, so an entry outside the known range must be skipped; it uses up no
  // slot.
  for (const auto& [type, count] : HangUpRules::hangUpScroll())
    if (type >= 0 && type < kEquipmentTypeCount) AddTile(zone, index++, names[type] + "Scroll", std::to_string(count));

  pexa::Image2D* get = QuietBtn(zone, "hangUpView/getBtn", Centre(0, 782), [self] {
    if (HangUpView* v = self.Get()) v->Collect();
  });
  get->x(pw / 2 - 20 - get->width() / 2);
  pexa::Image2D* video = QuietBtn(zone, "hangUpView/videoBtn", Centre(0, 782), [self] {
    if (HangUpView* v = self.Get()) v->QuickReward();
  });
  video->x(pw / 2 + 20 + video->width() / 2);

  sdk::ShowInsert();
  sdk::ShowBanner();
}

// Tiles of the pile, four to a row, spread between margins of 50.
void HangUpView::AddTile(pexa::Sprite2D* zone, int i, const std::string& icon, const std::string& amount) {
  const float pw = zone->width();
  pexa::Image2D* tile = Img(zone, "equipmentView/epic");
  tile->RatioSetHeight(kTileHeight, true);
  const float tw = tile->width(), th = tile->height();
  // Index 5 gives column 1, row 1: the second tile of the second row.
  const int c = i % kTilesPerRow, r = i / kTilesPerRow;
  // The width left over is split into three gaps. With pw 600 and tw 100 that is (600 - 400 - 100)
  // / 3 = 33.3, so the centres lie at 100, 233.3, 366.7 and 500.
  tile->pos(50 + tw / 2 + c * tw + c * (pw - kTilesPerRow * tw - 100) / (kTilesPerRow - 1),
            284 + th / 2 + r * (th + 10));
  pexa::Image2D* pic = Img(tile, "equipmentView/" + icon);
  pic->RatioSetHeight(th - 45, true);
  pic->pos(tw / 2, th / 2 - 2);
  pexa::Text2D* txt = Txt(tile, TextStyle::Amount(), amount, Centre(0, 0));
  // Placed only now because the size depends on the amount; the text ends 12 before the tile's
  // right edge and 10 above its bottom.
  txt->pos(tw - 12 - txt->width() / 2, th - 10 - txt->height() / 2);
}

void HangUpView::Refresh() { SetText(hangUpTimeTxt.Get(), TimeText()); }

void HangUpView::Collect() {
  if (collected_) return;
  collected_ = true;
  pexa::SaveBatch batch;  // the restarted pile and its rewards reach the file in one write
  PropGetView::Open(HangUpRules::Collect());
  Close();
}

void HangUpView::QuickReward() {
  engine::Ref<HangUpView> self(this);
  HangUpRules::RequestQuickReward([self](const PropList& rewards) {
    // The rewards are shown even if this popup has gone by then; only closing needs the view.
    PropGetView::Open(rewards);
    if (HangUpView* v = self.Get()) v->Close();
  });
}

}  // namespace game
