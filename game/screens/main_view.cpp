/*
 * Lays out the menu's counters, settings button, experience bar and idle reward button, and fills
 * them from the stored player data. Build creates the nodes and places many of them from the
 * measured edges of earlier ones, so its order matters. Refresh then writes the current values
 * into the nodes that Build left in the Ref members. The counters and buttons open their screens
 * as separate views on the stage.
 */
#include "game/screens/main_view.h"

#include <algorithm>
#include <string>

#include "engine/render/camera.h"
#include "framework/sound.h"
#include "framework/stage.h"
#include "game/common/util.h"
#include "game/progression/player_mgr.h"
#include "game/screens/hang_up_view.h"
#include "game/screens/offer_get_views.h"
#include "game/screens/screen_kit.h"
#include "game/screens/setting_view.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "game/screens/screen_flow.h"
#include "game/common/unshown_texts.h"

namespace game {

namespace {
// A counter box of the top bar with its count and "add" tag; the box and the tag open `open`.
pexa::Image2D* CounterBox(pexa::Sprite2D* bar, const char* picture, float left, At count, pexa::EventFun open,
                          engine::Ref<pexa::Text2D>* txt, engine::Ref<pexa::Image2D>* tag) {
  pexa::Image2D* box = Btn(bar, picture, Centre(0, bar->height() / 2), open);
  // The width is known only once the picture exists, so the box is made at x 0 and then moved
  // until its left edge sits at `left`.
  box->x(left + box->width() / 2);
  *txt = Txt(box, TextStyle::Number(), "0", count);
  *tag = Btn(box, "mainView/add", TopLeft(156, 3), open);
  return box;
}

std::string Count(int32_t n) { return Util::ConvertNumStr(static_cast<float>(n)); }
}  // namespace

void MainView::Awake() { globalSc::mainView = this; }

float MainView::ExpFraction() {
  const int32_t need = PlayerMgr::upgradeNeedExp();
  // A need of zero or less gives an empty bar and avoids the division. Otherwise 30 of 120 gives
  // 0.25, and 150 of 120 is held at 1.
  if (need <= 0) return 0;
  return std::clamp(static_cast<float>(allGlobal::storage.playerExp) / need, 0.0f, 1.0f);
}

void MainView::Build(pexa::Image2D& root) {
  const float w = pexa::Stage::width();
  // The bar's bottom edge sits at y 150, stretched across.
  pexa::Image2D* bar = StretchWidth(Img(&root, "mainView/upBack", BottomLeft(0, 150)));
  // Read after the bar is placed and stretched, since the settings button and the experience bar
  // hang from this edge.
  const float barBottom = bar->globalRdPos().y;

  pexa::Image2D* coinBox = CounterBox(bar, "mainView/coinBg", 20, Centre(101, 26),
                                      [] { pexa::Stage::AddViewCom<CoinGetView>(); }, &coinTxt, &addCoinTag);
  // Each box starts 20 past the one before it, so coins, diamonds and stamina must be built in
  // this order.
  pexa::Image2D* diamondBox =
      CounterBox(bar, "mainView/diamondBack", coinBox->rdPos().x + 20, Centre(101, 24),
                 [] { pexa::Stage::AddViewCom<DiamondGetView>(); }, &diamondTxt, &addDiamondTag);
  phyBg = CounterBox(bar, "mainView/phyBack", diamondBox->rdPos().x + 20, Centre(98, 26),
                     [] { pexa::Stage::AddViewCom<PhyGetView>(); }, &phyTxt, &addPhyTag);

  pexa::Image2D* setting =
      Btn(&root, "mainView/settingBtn", Centre(0, 0), [] { pexa::Stage::AddViewCom<SettingView>(); });
  // Adding half the button's size turns edge distances into a centre: 20 from the stage's right
  // side and 50 below the bar.
  setting->pos(w - 20 - setting->width() / 2, barBottom + 50 + setting->height() / 2);

  pexa::Image2D* progress = Img(&root, "settingView/progress", TopLeft(coinBox->globalLuPos().x + 40, barBottom + 30));
  // The fill grows from its left edge.
  expBar = Img(progress, "settingView/bar", Left(0, progress->height() / 2));
  // Centres the fill inside its frame although its pivot is on the left: a 180 wide fill in a 200
  // wide frame starts at 10 and leaves 10 at the end.
  expBar.Get()->x((progress->width() - expBar.Get()->width()) / 2);
  pexa::Image2D* star =
      Img(&root, "settingView/levelStar", Centre(progress->globalLuPos().x, progress->globalCetPos().y));
  // An outline keeps the white number readable on the yellow star.
  playerLevel = Txt(star, TextStyle::NumberBold().Outline(2, "#b8561d"), "1", CentreOf(star));

  pexa::Image2D* offline =
      Btn(&root, "mainView/offlineBtn", Centre(0, 0), [] { pexa::Stage::AddViewCom<HangUpView>(); });
  // Hangs 20 below the star, so the star has to be placed first.
  offline->pos(offline->width() / 2 + 20, star->globalRdPos().y + 20 + offline->height() / 2);
  hangUpBtn = offline;

  sdk::SendEvent(unshown::kMainViewEntered);
  pexa::SoundMgr::PlayMusic("bgm");
  if (engine::Camera* cam = engine::Camera::main()) cam->nearClipPlane = 1;
  // InGameView shows the banner and the offer popups show the big native ad; building the menu
  // hides both.
  sdk::HideBanner();
  sdk::HideBigNative();
}

void MainView::Refresh() {
  const StorageBase& s = allGlobal::storage;
  SetText(coinTxt.Get(), Count(s.coinNum));
  SetText(diamondTxt.Get(), Count(s.diamondNum));
  SetText(phyTxt.Get(), Count(s.phyNum));
  ScreenFlow* shell = ScreenFlow::Get();
  // Without a ScreenFlow the cap is taken as 30. With that cap, 29 still shows the add tag and 30
  // hides it.
  const bool canAdd = s.phyNum < (shell ? shell->maxPhyNum() : 30);
  SetShown(addPhyTag.Get(), canAdd);
  // At the cap the stamina box takes no clicks at all.
  SetClickable(phyBg.Get(), canAdd);
  SetScaleX(expBar.Get(), ExpFraction());
  SetText(playerLevel.Get(), std::to_string(s.playerLevel));
}

}  // namespace game
