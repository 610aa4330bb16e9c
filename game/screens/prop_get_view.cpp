#include "game/screens/prop_get_view.h"

#include <algorithm>
#include <string>

#include "framework/stage.h"
#include "game/common/util.h"
#include "game/progression/equipment_mgr.h"
#include "game/progression/equipment_types.h"
#include "game/screens/screen_kit.h"
#include "game/screens/screen_texts.h"
#include "game/common/text_table.h"

namespace game {

namespace {
constexpr float kGapX = 30;
constexpr float kGapY = 20;

// The icon of a reward that is not an item; empty for a type or slot the game has no picture of.
std::string IconOf(const PropEntry& e) {
  switch (e.type) {
    case PropType::coin: return "coin";
    case PropType::diamond: return "diamond";
    case PropType::exp: return "exp";
    case PropType::key: return "key";
    case PropType::scroll: {
      const auto& names = EquipmentMgr::equipmentNameArr();
      for (int t = 0; t < kEquipmentTypeCount; ++t)
        if (e.str == std::to_string(t)) return names[t] + "Scroll";
      return "";
    }
    default: return "";
  }
}
}  // namespace

PropGetView* PropGetView::Open(PropList rewards, std::function<void()> onClose) {
  PropGetView* v = pexa::Stage::AddViewCom<PropGetView>();
  if (!v) return nullptr;
  v->propList = std::move(rewards);
  v->closeFun = std::move(onClose);
  GrantPropList(v->propList);
  v->granted_ = true;
  return v;
}

void PropGetView::Build(pexa::Image2D& root) {
  const float w = pexa::Stage::width(), h = pexa::Stage::height();
  engine::Ref<PropGetView> self(this);
  // A tap anywhere closes it; nothing beneath takes the tap.
  root.on(pexa::Event::click, [self] {
    if (PropGetView* v = self.Get()) v->Close();
  });
  // Dimmed behind, titled above the band ("恭喜获得", in its art), and told how to go on.
  if (pexa::Image2D* dim = Stretch(Img(&root, "mainView/mask"))) dim->mouseEnable(false);
  pexa::Image2D* band = Img(&root, "equipmentView/middleBack", Centre(w / 2, h / 2));
  band->width(w);
  band->height(kBandHeight);
  band->alpha(0.8f);
  Img(&root, "propGetView/rewardTitle", Bottom(w / 2, h / 2 - kBandHeight / 2 - 20));
  Txt(&root, TextStyle::Outlined(28), Text(screenTexts::kTapToGoOn), Top(w / 2, h / 2 + kBandHeight / 2 + 30));
  for (size_t i = 0; i < propList.size(); ++i) AddEntry(band, propList[i], static_cast<int>(i));
  if (!granted_) GrantPropList(propList);  // an opener that filled the list itself
  granted_ = true;
}

void PropGetView::AddEntry(pexa::Sprite2D* band, const PropEntry& e, int j) {
  const float w = pexa::Stage::width();
  const int count = static_cast<int>(propList.size());
  const bool isEquip = e.type == PropType::equip;
  const std::string quality = isEquip ? EquipmentMgr::GetEquipmentQua(e.str) : "";
  const std::string dir = "equipmentView/";
  pexa::Image2D* frame = Img(band, dir + (quality.empty() ? "epic" : quality));
  frame->RatioSetHeight(kFrameHeight, true);
  const float fw = frame->width(), fh = frame->height();
  // Every row is laid out as if it held five, so a short last row starts under the first frame.
  const int n = std::min(count, kRowSize);
  const int rows = (count - 1) / kRowSize + 1;
  frame->pos((w - n * fw - (n - 1) * kGapX) / 2 + fw / 2 + (j % kRowSize) * (fw + kGapX),
             (kBandHeight - rows * fh - (rows - 1) * kGapY) / 2 + fh / 2 + (j / kRowSize) * (fh + kGapY));
  if (isEquip) {
    if (!quality.empty()) {
      pexa::Image2D* icon = Img(frame, dir + EquipmentMgr::GetEquipmentIcon(e.str));
      icon->RatioSetHeight(fh * 0.8f, true);
      icon->pos(fw / 2, fh / 2 - 2);
      pexa::Image2D* badge = Img(frame, dir + EquipmentMgr::GetEquipmentQuaIcon(e.str));
      badge->RatioSetWidth(fw / 2.2f, false);
      badge->pos(badge->width() / 4, badge->height() / 4);
    }
    Txt(frame, TextStyle::Amount(), "Lv.1", TopRight(fw - 10, 10));
    return;
  }
  const std::string iconName = IconOf(e);
  if (!iconName.empty()) {
    pexa::Image2D* icon = Img(frame, dir + iconName);
    icon->RatioSetWidth(fw - 50, true);
    icon->pos(fw / 2, fh / 2 - 2);
  }
  pexa::Text2D* amount = Txt(frame, TextStyle::Amount(), Util::ConvertNumStr(static_cast<float>(e.num)), Centre(0, 0));
  amount->pos(fw - 12 - amount->width() / 2, fh - 10 - amount->height() / 2);
}

void PropGetView::OnDestroy() {
  // Moved out first: the callback may open another popup.
  std::function<void()> f = std::move(closeFun);
  closeFun = nullptr;
  if (f) f();
}

}  // namespace game
