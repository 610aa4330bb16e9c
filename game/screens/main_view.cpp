#include "game/screens/main_view.h"

#include <algorithm>
#include <string>

#include "engine/render/camera.h"
#include "framework/sound.h"
#include "framework/stage.h"
#include "game/common/util.h"
#include "game/player/player_mgr.h"
#include "game/screens/hang_up_view.h"
#include "game/screens/menu_kit_standin.h"
#include "game/screens/offer_get_views.h"
#include "game/screens/setting_view.h"
#include "game/services/sdk.h"
#include "game/shell/all_global.h"
#include "game/shell/global_sc.h"
#include "game/shell/stage_sc.h"

namespace game {

using namespace menu_kit;

namespace {
const TextStyle kCountStyle{30, "#FFFFFF", 0, "", false};
const TextStyle kLevelStyle{30, "#FFFFFF", 2, "#8a4a12", true};

// A counter box of the top bar: the count and the "add" tag; both open `open`.
pexa::Image2D* CounterBox(pexa::Sprite2D* bar, const char* picture, float x, float textY, pexa::EventFun open,
                          engine::Ref<pexa::Text2D>* txt, engine::Ref<pexa::Image2D>* tag) {
  pexa::Image2D* box = Img(bar, picture, Centre(0, bar->height() / 2));
  box->x(x + box->width() / 2);
  box->on(pexa::Event::click, open);
  *txt = Txt(box, kCountStyle, "0", Centre(101, textY));
  *tag = Btn(box, "add", {156, 3}, open);
  return box;
}
}  // namespace

void MainView::Awake() { globalSc::mainView = this; }

float MainView::ExpFraction() {
  const int32_t need = PlayerMgr::upgradeNeedExp();
  if (need <= 0) return 0;
  return std::clamp(static_cast<float>(allGlobal::storage.playerExp) / need, 0.0f, 1.0f);
}

void MainView::Start() {
  Build();
  Refresh();
  sdk::SendEvent("进入主界面");
  pexa::SoundMgr::PlayMusic("bgm");
  if (engine::Camera* cam = engine::Camera::main()) cam->nearClipPlane = 1;
  sdk::HideBanner();
  sdk::HideBigNative();
}

void MainView::Build() {
  pexa::Image2D* root = pr();
  if (!root) return;
  const float w = pexa::Stage::width();
  pexa::Stage::SetImgBasePath("mainView/");
  // The bar's bottom edge sits at y 150, stretched across.
  pexa::Image2D* bar = Img(root, "upBack", {0, 150, 0, 1});
  bar->width(w);
  const float barBottom = bar->globalRdPos().y;

  pexa::Image2D* coinBox = CounterBox(
      bar, "coinBg", 20, 26, [] { pexa::Stage::AddViewCom<CoinGetView>(); }, &coinTxt, &addCoinTag);
  pexa::Image2D* diamondBox =
      CounterBox(bar, "diamondBack", coinBox->rdPos().x + 20, 24, [] { pexa::Stage::AddViewCom<DiamondGetView>(); },
                 &diamondTxt, &addDiamondTag);
  pexa::Image2D* phyBox =
      CounterBox(bar, "phyBack", diamondBox->rdPos().x + 20, 26, [] { pexa::Stage::AddViewCom<PhyGetView>(); },
                 &phyTxt, &addPhyTag);
  phyBg = phyBox;
  phyTxt.Get()->y(26);  // the stamina count sits a little left of the others
  phyTxt.Get()->x(98);

  pexa::Image2D* setting = Btn(root, "settingBtn", Centre(0, 0), [] { pexa::Stage::AddViewCom<SettingView>(); });
  setting->pos(w - 20 - setting->width() / 2, barBottom + 50 + setting->height() / 2);

  pexa::Stage::SetImgBasePath("settingView/");
  pexa::Image2D* progress = Img(root, "progress", {coinBox->globalLuPos().x + 40, barBottom + 30});
  pexa::Image2D* barFill = Img(progress, "bar", Centre(progress->width() / 2, progress->height() / 2));
  // Fills from its left edge.
  barFill->pivot(0, 0.5f);
  barFill->pos((progress->width() - barFill->width()) / 2, progress->height() / 2);
  expBar = barFill;
  pexa::Image2D* star = Img(root, "levelStar", Centre(progress->globalLuPos().x, progress->globalCetPos().y));
  playerLevel = Txt(star, kLevelStyle, "1", Centre(star->width() / 2, star->height() / 2));

  pexa::Stage::SetImgBasePath("mainView/");
  pexa::Image2D* offline = Btn(root, "offlineBtn", Centre(0, 0), [] { pexa::Stage::AddViewCom<HangUpView>(); });
  offline->pos(offline->width() / 2 + 20, star->globalRdPos().y + 20 + offline->height() / 2);
  hangUpBtn = offline;
}

void MainView::Update() { Refresh(); }

void MainView::Refresh() {
  const StorageBase& s = allGlobal::storage;
  if (pexa::Text2D* t = coinTxt.Get()) t->text(Util::ConvertNumStr(static_cast<float>(s.coinNum)));
  if (pexa::Text2D* t = diamondTxt.Get()) t->text(Util::ConvertNumStr(static_cast<float>(s.diamondNum)));
  if (pexa::Text2D* t = phyTxt.Get()) t->text(Util::ConvertNumStr(static_cast<float>(s.phyNum)));
  StageSc* shell = allGlobal::stageSc.Get();
  const int32_t cap = shell ? shell->maxPhyNum() : 30;
  const bool canAdd = s.phyNum < cap;
  if (pexa::Image2D* tag = addPhyTag.Get()) tag->visible(canAdd);
  // At the cap the stamina box takes no clicks at all.
  if (pexa::Image2D* box = phyBg.Get()) box->mouseEnable(canAdd);
  if (pexa::Image2D* bar = expBar.Get()) bar->scaleX(ExpFraction());
  if (pexa::Text2D* t = playerLevel.Get()) t->text(std::to_string(s.playerLevel));
}

}  // namespace game
