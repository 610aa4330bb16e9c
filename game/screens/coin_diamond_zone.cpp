/*
 * Shows the coin and diamond counts in two boxes at the top left of the host node. Start builds
 * both and ends with an Update, so the "0" placeholders are replaced at once; Update rereads the
 * counts from storage.
 */
#include "game/screens/coin_diamond_zone.h"

#include "framework/stage.h"
#include "game/common/util.h"
#include "game/screens/offer_get_views.h"
#include "game/screens/screen_kit.h"
#include "game/progression/all_global.h"

namespace game {

void CoinDiamondZone::Start() {
  pexa::Image2D* root = pr();
  if (!root) return;
  auto openCoin = [] { pexa::Stage::AddViewCom<CoinGetView>(); };
  auto openDiamond = [] { pexa::Stage::AddViewCom<DiamondGetView>(); };
  pexa::Image2D* coin = QuietBtn(root, "mainView/coinBg", Centre(0, 0), openCoin);
  coin->pos(coin->width() / 2 + 20, coin->height() / 2 + 65);
  coinTxt = Txt(coin, TextStyle::Number(), "0", Centre(101, 26));
  // Shares the box's handler, so a press on either opens the same offer.
  QuietBtn(coin, "mainView/add", TopLeft(156, 3), openCoin);

  pexa::Image2D* diamond = QuietBtn(root, "mainView/diamondBack", Centre(0, coin->y()), openDiamond);
  // Placed from the coin box's right edge, so the coin box must be positioned first.
  diamond->x(coin->rdPos().x + 40 + diamond->width() / 2);
  diamondTxt = Txt(diamond, TextStyle::Number(), "0", Centre(101, 24));
  QuietBtn(diamond, "mainView/add", TopLeft(156, 3), openDiamond);
  Update();
}

void CoinDiamondZone::Update() {
  SetText(coinTxt.Get(), Util::ConvertNumStr(static_cast<float>(allGlobal::storage.coinNum)));
  SetText(diamondTxt.Get(), Util::ConvertNumStr(static_cast<float>(allGlobal::storage.diamondNum)));
}

}  // namespace game
