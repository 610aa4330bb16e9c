#include "game/screens/coin_diamond_zone.h"

#include "framework/stage.h"
#include "game/common/util.h"
#include "game/screens/menu_kit_standin.h"
#include "game/screens/offer_get_views.h"
#include "game/shell/all_global.h"

namespace game {

using namespace menu_kit;

namespace {
const TextStyle kCountStyle{30, "#FFFFFF", 0, "", false};
}

void CoinDiamondZone::Start() {
  pexa::Image2D* root = pr();
  if (!root) return;
  auto openCoin = [] { pexa::Stage::AddViewCom<CoinGetView>(); };
  auto openDiamond = [] { pexa::Stage::AddViewCom<DiamondGetView>(); };
  pexa::Stage::SetImgBasePath("mainView/");
  pexa::Image2D* coin = Img(root, "coinBg", Centre(0, 0));
  coin->pos(coin->width() / 2 + 20, coin->height() / 2 + 65);
  coin->AddClickFun(openCoin);
  coinTxt = Txt(coin, kCountStyle, "0", Centre(101, 26));
  Img(coin, "add", {156, 3})->AddClickFun(openCoin);

  pexa::Image2D* diamond = Img(root, "diamondBack", Centre(0, coin->y()));
  diamond->x(coin->rdPos().x + 40 + diamond->width() / 2);
  diamond->AddClickFun(openDiamond);
  diamondTxt = Txt(diamond, kCountStyle, "0", Centre(101, 24));
  Img(diamond, "add", {156, 3})->AddClickFun(openDiamond);
  Update();
}

void CoinDiamondZone::Update() {
  if (pexa::Text2D* t = coinTxt.Get()) t->text(Util::ConvertNumStr(static_cast<float>(allGlobal::storage.coinNum)));
  if (pexa::Text2D* t = diamondTxt.Get())
    t->text(Util::ConvertNumStr(static_cast<float>(allGlobal::storage.diamondNum)));
}

}  // namespace game
