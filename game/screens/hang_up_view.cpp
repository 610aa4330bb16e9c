#include "game/screens/hang_up_view.h"

#include <string>
#include <vector>

#include "framework/stage.h"
#include "framework/timer.h"
#include "game/common/util.h"
#include "game/progression/equipment_mgr.h"
#include "game/progression/equipment_types.h"
#include "game/progression/hang_up_rules.h"
#include "game/screens/menu_kit_standin.h"
#include "game/screens/prop_get_view.h"
#include "game/services/sdk.h"

namespace game {

using namespace menu_kit;

namespace {
const TextStyle kPlateStyle{25, "#FFFFFF", 2, "#000000", false};
}

void HangUpView::Start() {
  Build();
  sdk::ShowInsert();
  sdk::ShowBanner();
}

void HangUpView::OnDestroy() { sdk::HideBanner(); }

void HangUpView::Build() {
  pexa::Image2D* root = pr();
  if (!root) return;
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  engine::Ref<HangUpView> self(this);
  // Nothing below the popup takes clicks.
  root->mouseEnable(true);
  pexa::Stage::SetImgBasePath("mainView/");
  pexa::Image2D* mask = Img(root, "mask", {0, 0});
  mask->width(w);
  mask->height(h);

  pexa::Stage::SetImgBasePath("hangUpView/");
  pexa::Image2D* zone = Img(root, "zone", Centre(w / 2, h / 2));
  const float pw = zone->width();
  Img(zone, "exitBtn", {467, 101})->AddClickFun([self] {
    if (HangUpView* v = self.Get()) v->Close();
  });
  pexa::Image2D* timeBg = Img(zone, "timeBg", Centre(pw / 2, 162));
  hangUpTimeTxt = Txt(timeBg, kPlateStyle, pexa::Timer::ConvertToHourMinSec(HangUpRules::hangUpTime()), Centre(103, 24));

  pexa::Image2D* coinBg = Img(zone, "coinBg", Centre(0, 230));
  coinBg->x(pw / 2 - 25 - coinBg->width() / 2);
  Txt(coinBg, kPlateStyle, std::to_string(HangUpRules::coinHourOutPut()) + "/h", Centre(111, 28));
  pexa::Image2D* expBg = Img(zone, "expBg", Centre(0, 230));
  expBg->x(pw / 2 + 25 + expBg->width() / 2);
  Txt(expBg, kPlateStyle, std::to_string(HangUpRules::expHourOutPut()) + "/h", Centre(111, 28));

  // The pile as it stands now; reading the scrolls rolls the hours that became due.
  const int32_t coin = HangUpRules::hangUpCoin();
  const int32_t exp = HangUpRules::hangUpExp();
  int index = 0;
  if (coin > 0) AddTile(zone, index++, "coin", Util::ConvertNumStr(static_cast<float>(coin)));
  if (exp > 0) AddTile(zone, index++, "exp", Util::ConvertNumStr(static_cast<float>(exp)));
  const auto& names = EquipmentMgr::equipmentNameArr();
  for (const auto& [type, count] : HangUpRules::hangUpScroll()) {
    if (type < 0 || type >= kEquipmentTypeCount) continue;
    AddTile(zone, index++, (names[type] + "Scroll").c_str(), std::to_string(count));
  }

  pexa::Stage::SetImgBasePath("hangUpView/");
  pexa::Image2D* get = Img(zone, "getBtn", Centre(0, 782));
  get->x(pw / 2 - 20 - get->width() / 2);
  get->AddClickFun([self] {
    if (HangUpView* v = self.Get()) v->Collect();
  });
  pexa::Image2D* video = Img(zone, "videoBtn", Centre(0, 782));
  video->x(pw / 2 + 20 + video->width() / 2);
  video->AddClickFun([self] {
    if (HangUpView* v = self.Get()) v->QuickReward();
  });
}

void HangUpView::AddTile(pexa::Sprite2D* zone, int i, const char* icon, const std::string& amount) {
  const float pw = zone->width();
  pexa::Stage::SetImgBasePath("equipmentView/");
  pexa::Image2D* tile = Img(zone, "epic", {0, 0}, "hangUpTile");
  tile->RatioSetHeight(kTileHeight, true);
  const float tw = tile->width(), th = tile->height();
  const int c = i % kTilesPerRow, r = i / kTilesPerRow;
  tile->pos(50 + tw / 2 + c * tw + c * (pw - kTilesPerRow * tw - 100) / (kTilesPerRow - 1),
            284 + th / 2 + r * (th + 10));
  pexa::Image2D* pic = Img(tile, icon, {0, 0});
  pic->RatioSetHeight(th - 45, true);
  pic->pos(tw / 2, th / 2 - 2);
  pexa::Text2D* txt = Txt(tile, kPlateStyle, amount, Centre(0, 0));
  txt->pos(tw - 12 - txt->width() / 2, th - 10 - txt->height() / 2);
}

void HangUpView::Update() {
  if (pexa::Text2D* t = hangUpTimeTxt.Get()) t->text(pexa::Timer::ConvertToHourMinSec(HangUpRules::hangUpTime()));
}

void HangUpView::Collect() {
  if (collected_) return;
  collected_ = true;
  PropGetView::Open(HangUpRules::Collect());
  Close();
}

void HangUpView::QuickReward() {
  engine::Ref<HangUpView> self(this);
  HangUpRules::RequestQuickReward([self](const PropList& rewards) {
    PropGetView::Open(rewards);
    if (HangUpView* v = self.Get()) v->Close();
  });
}

void HangUpView::Close() {
  if (pexa::Image2D* root = pr()) root->Destroy();
}

}  // namespace game
