#include "game/screens/buff_card.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/player/buff_data.h"
#include "game/player/player_sc.h"
#include "game/screens/screen_kit.h"

namespace game {

namespace {
constexpr float kIconHeight = 200;
constexpr float kDetailY = 370;
constexpr float kStarY = 417;

// Wraps at most at maxWidth, but evenly: each line takes its share of the text, so a detail one
// glyph longer than a line does not leave that glyph alone under it.
void DetailText(pexa::Image2D* card, const TextStyle& look, const std::string& text, float maxWidth, engine::Vec2 at) {
  pexa::Text2D* detail = Txt(card, look, text);
  const float full = detail->width();
  if (full > maxWidth) {
    const float lines = std::ceil(full / maxWidth);
    detail->maxWidth(std::min(maxWidth, full / lines + static_cast<float>(look.size)));
  }
  Place(detail, Centre(at.x, at.y));
}
}  // namespace

pexa::Image2D* BuffCard::Create(pexa::Sprite2D* parent, PlayerSc& player, BuffType t, bool inBuffView) {
  const BuffData& data = player.buffData;
  // Centred before its children go in: a pivot set later would not move them along.
  pexa::Image2D* card = Img(parent, "buffView/" + BuffData::GetBuffBackName(t), Centre(0, 0));
  const float w = card->width(), h = card->height();
  const std::string colour = BuffData::GetDetailTxtColor(t);

  pexa::Image2D* icon = Img(card, "buffView/" + data.GetBuffImgName(t, inBuffView));
  icon->RatioSetHeight(kIconHeight, true);
  Place(icon, Centre(w / 2, h / 2 - 36));
  const float iconTop = icon->y() - icon->height() / 2;

  const TextStyle look = TextStyle::Outlined(26).Color(colour);
  pexa::Text2D* title = Txt(card, look, BuffData::GetBuffTitle(t));
  Place(title, Centre(w / 2, iconTop - 12 - title->height() / 2));
  DetailText(card, look.Size(21), data.GetBuffDetail(t, inBuffView), w - 40, engine::Vec2(w / 2, kDetailY));

  if (BuffData::IsSecondWeaponBuff(t)) {
    // The level taking it would reach, or the level it has.
    const int32_t stars = inBuffView ? data.GetAimBuffLevel(t) : data.GetBuffLevel(t);
    const std::string frame = stars >= 5 ? "buffView/starYellow" : "buffView/starBlue";
    for (int j = 0; j < 5; ++j) {
      pexa::Image2D* f = Img(card, frame);
      const float sw = f->width();
      Place(f, Centre(w / 2 - 10 - 2 * sw + j * (sw + 5), kStarY));
      if (j < stars) Img(f, "buffView/star", CentreOf(f));
    }
  }
  return card;
}

std::vector<BuffType> BuffCard::TakenBuffs(PlayerSc& player) { return player.buffData.allGetBuffList(); }

}  // namespace game
