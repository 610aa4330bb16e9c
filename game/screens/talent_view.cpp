#include "game/screens/talent_view.h"

#include <algorithm>
#include <memory>

#include "engine/core/game_object.h"
#include "framework/ease_fun.h"
#include "framework/stage.h"
#include "framework/bound_calls.h"
#include "framework/tween.h"
#include "game/common/util.h"
#include "game/progression/talent_mgr.h"
#include "game/screens/equipment_tile.h"
#include "game/screens/screen_kit.h"
#include "game/screens/screen_hooks.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/common/text_table.h"

namespace game {

namespace {
constexpr const char* kFolder = "talentView/";
constexpr float kClipTop = 130;  // under the coin and diamond counters

pexa::Image2D* Valid(const std::vector<engine::Ref<pexa::Image2D>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[i].Get() : nullptr;
}

// An info panel opens above its icon; one that would be cut off there opens below it instead,
// then it is moved inside the list's window (under the counters, above the tab bar) with a
// margin, so no part of it is masked away.
void KeepPanelInView(pexa::Image2D* panel, pexa::Image2D* icon) {
  constexpr float kMargin = 10;
  const float top = kClipTop + kMargin;
  const float bottom = pexa::Stage::height() - kTabBarHeight - kMargin;
  if (panel->globalLuPos().y < top) Place(panel, Top(icon->x(), icon->y()));
  const engine::Vec2 lu = panel->globalLuPos(), rd = panel->globalRdPos();
  float dx = 0, dy = 0;
  if (lu.x < kMargin) dx = kMargin - lu.x;
  else if (rd.x > pexa::Stage::width() - kMargin) dx = pexa::Stage::width() - kMargin - rd.x;
  if (rd.y > bottom) dy = bottom - rd.y;
  if (lu.y + dy < top) dy = top - lu.y;
  if (dx != 0 || dy != 0) panel->pos(panel->x() + dx, panel->y() + dy);
}
}  // namespace

// n icons have n - 1 steps between them, plus a margin at each end. With 3 icons, a step of 100
// and an offset of 200, the height is 600.
float TalentView::ZoneHeight() const { return (TalentMgr::kNormalCount - 1) * (iconHeight + iconDisY) + 2 * zoneOffset; }

std::string TalentView::ConvertNumStr(int64_t num) { return Util::ConvertNumStr(static_cast<float>(num)); }

pexa::Image2D* TalentView::NormalIcon(int index) const { return Valid(iconList_, index); }
pexa::Image2D* TalentView::RareIcon(int index) const { return Valid(rareIconList_, index); }
pexa::Image2D* TalentView::LevelBadge(int level) const {
  auto it = levelIconDic_.find(level);
  return it == levelIconDic_.end() ? nullptr : it->second.Get();
}
// At most one of the two panels is set, because both open methods call ClosePanel first.
pexa::Image2D* TalentView::OpenPanel() const {
  if (pexa::Image2D* p = coinZone_.Get()) return p;
  return diamondZone_.Get();
}

// The long lines are plain coloured rectangles: a picture 27,714 units high could not be
// rasterised in one piece.
pexa::Image2D* TalentView::Solid(pexa::Sprite2D* parent, const std::string& name, const std::string& color, float w,
                                 float h) {
  pexa::Image2D* img = pexa::Image2D::Create();
  if (img->gameobject()) img->gameobject()->SetName(name);
  parent->AddChild(img);
  img->width(w);
  img->height(h);
  img->color(color);
  img->alpha(1);
  return img;
}

void TalentView::Build(pexa::Image2D& rootRef) {
  pexa::Image2D* root = &rootRef;
  const float W = pexa::Stage::width();
  const float H = pexa::Stage::height();
  engine::Ref<TalentView> self(this);

  Stretch(Img(root, "talentView/bg", {}, "bg"));
  // The strip shows between the coin and diamond counters and the tab bar.
  const ScrollArea area = ScrollZone(root, kClipTop, W, H - kTabBarHeight - kClipTop, "talentClip", "talentZone");
  pexa::Image2D* zone = area.zone;
  const float zh = ZoneHeight();
  zone->height(zh);
  zoneBaseY_ = H - kClipTop - zh;  // the strip's bottom on the stage's bottom
  zone->pos(0, zoneBaseY_);
  zone_ = zone;

  const float lineH = (TalentMgr::kNormalCount - 1) * (iconHeight + iconDisY);
  lineX_ = W / 2 - 125 - iconHeight / 2;
  iconBaseY_ = zh - zoneOffset;
  pexa::Image2D* line = Solid(zone, "normalProgress", "#2c3e5c", 24, lineH);
  Place(line, Bottom(lineX_, iconBaseY_));
  line_ = line;
  pexa::Image2D* bar = Solid(line, "normalBar", "#ffc42a", 14, lineH);
  Place(bar, Bottom(line->width() / 2, lineH));
  bar_ = bar;

  // A badge at the first step of every level.
  int32_t shownLevel = 0;
  const auto& rows = TalentMgr::talentList();
  for (int j = 0; j < TalentMgr::kNormalCount; ++j) {
    if (rows[j].needLevel <= shownLevel) continue;
    shownLevel = rows[j].needLevel;
    pexa::Image2D* badge =
        Img(zone, "talentView/talentLevel1", Centre(W / 2, iconBaseY_ - j * (iconHeight + iconDisY)), "talentLevel1");
    pexa::Text2D* num = Txt(badge, TextStyle::Outlined(40).Bold(), std::to_string(shownLevel), Centre(0, 0));
    num->pos(badge->width() / 2, badge->height() / 2);
    levelIconDic_[shownLevel] = badge;
  }

  rareX_ = W / 2 + 100 + rareIconHeight / 2;
  pexa::Image2D* b3 = LevelBadge(3);
  pexa::Image2D* b70 = LevelBadge(70);
  const float y3 = b3 ? b3->y() : iconBaseY_;
  const float y70 = b70 ? b70->y() : zoneOffset;
  pexa::Image2D* rareLine = Solid(zone, "specialProgress", "#2c3e5c", 24, y3 - y70);
  Place(rareLine, Bottom(rareX_, y3));
  rareLine_ = rareLine;
  pexa::Image2D* rareBar = Solid(rareLine, "specialBar", "#b77cff", 14, y3 - y70);
  Place(rareBar, Bottom(rareLine->width() / 2, y3 - y70));
  rareBar_ = rareBar;

  BuildIcons();
  BuildTips();

  pexa::Image2D* lock = pexa::Image2D::Create();
  root->AddChild(lock);
  if (lock->gameobject()) lock->gameobject()->SetName("lockPanel");
  lock->width(W);
  lock->height(H);
  lock->mouseEnable(false);
  lockPanel_ = lock;
  // A press anywhere on the page closes the open panel.
  root->AddClickFun([self] {
    if (TalentView* v = self.Get()) v->ClosePanel();
  });

  ScaleBars();
  area.Slide();
  AutoScroll();
  ScreenHooks::AddCoinDiamondZone(this);
  root->mouseEnable(true);
  sdk::ShowInsert();
}

void TalentView::BuildIcons() {
  pexa::Image2D* zone = zone_.Get();
  if (!zone) return;
  const auto& s = allGlobal::storage;
  const auto& rows = TalentMgr::talentList();
  const auto& info = TalentMgr::infoDic();
  engine::Ref<TalentView> self(this);
  for (int j = 0; j < TalentMgr::kNormalCount; ++j) {
    const bool bought = j < s.normalTalentIndex;
    const std::string iconPic = rows[j].type + (bought ? "1" : "0");
    pexa::Image2D* icon =
        Img(zone, kFolder + iconPic, Centre(lineX_, iconBaseY_ - j * (iconHeight + iconDisY)), iconPic);
    if (bought) {
      auto it = info.find(rows[j].type);
      Txt(icon, TextStyle::Outlined(30).Bold(), it == info.end() ? "" : it->second.valueStr,
          BottomRight(icon->width() - 20, icon->height() - 20));
    }
    icon->AddClickFun([self, j] {
      if (TalentView* t = self.Get()) t->OpenNormalPanel(j);
    });
    iconList_.push_back(engine::Ref<pexa::Image2D>(icon));
  }
  const auto& rare = TalentMgr::rareTalentList();
  for (int k = 0; k < TalentMgr::kRareCount; ++k) {
    const bool bought = k < s.specialTalentIndex;
    const std::string iconPic = std::to_string(k) + "_" + (bought ? "1" : "0");
    pexa::Image2D* icon = Img(zone, kFolder + iconPic, {}, iconPic);
    pexa::Image2D* badge = LevelBadge(rare[k].needLevel);
    Place(icon, Centre(rareX_, badge ? badge->y() : iconBaseY_));
    icon->AddClickFun([self, k] {
      if (TalentView* t = self.Get()) t->OpenRarePanel(k);
    });
    rareIconList_.push_back(engine::Ref<pexa::Image2D>(icon));
  }
}

void TalentView::DestroyIcons() {
  for (auto& r : iconList_)
    if (pexa::Image2D* i = r.Get()) i->Destroy();
  for (auto& r : rareIconList_)
    if (pexa::Image2D* i = r.Get()) i->Destroy();
  // BuildIcons appends, so without clearing, index 0 would still lead to a destroyed picture after
  // a rebuild.
  iconList_.clear();
  rareIconList_.clear();
}

void TalentView::BuildTips() {
  if (pexa::Image2D* old = tips_.Get()) old->Destroy();
  pexa::Image2D* zone = zone_.Get();
  if (!zone) return;
  pexa::Image2D* tips = Img(zone, "mainView/tips", {}, "tips");
  tips->MiddlePivot();
  tips->visible(false);
  tips_ = tips;
  Pulse(tips);
}

void TalentView::ScaleBars() {
  const auto& s = allGlobal::storage;
  // The normal bar fills by the share of talents bought: 25 out of 100 would give 0.25. The clamp
  // keeps a stored index outside the range from stretching it or turning it over.
  if (pexa::Image2D* b = bar_.Get())
    b->scaleY(static_cast<float>(std::clamp(s.normalTalentIndex, 0, TalentMgr::kNormalCount)) / TalentMgr::kNormalCount);
  pexa::Image2D* rb = rareBar_.Get();
  pexa::Image2D* b3 = LevelBadge(3);
  pexa::Image2D* b70 = LevelBadge(70);
  if (!rb || !b3 || !b70) return;
  float ratio = 1;  // every rare talent bought: the fill is full
  if (const RareTalentRow* next = TalentMgr::NextRareRow()) {
    pexa::Image2D* b = LevelBadge(next->needLevel);
    // The rare bar fills by position, not by count: the next talent's badge is measured between
    // the level 3 and level 70 badges. With those at y 900 and 100 and the next at 700, -200 /
    // -800 gives 0.25.
    ratio = b ? (b->y() - b3->y()) / (b70->y() - b3->y()) : 0;
  }
  rb->scaleY(std::clamp(ratio, 0.0f, 1.0f));
}

void TalentView::AutoScroll() {
  pexa::Image2D* target = nullptr;
  // A normal talent that can be bought takes precedence over a rare one, the same order UpdateHint
  // uses, so the scroll and the hint agree.
  if (TalentMgr::CanBuyNormal())
    target = NormalIcon(allGlobal::storage.normalTalentIndex);
  else if (TalentMgr::CanBuyRare())
    target = RareIcon(allGlobal::storage.specialTalentIndex);
  pexa::Image2D* zone = zone_.Get();
  if (!target || !zone) return;
  auto aim = std::make_shared<pexa::EaseDic>();
  // Moves the strip down by the target's distance above talent 0, which brings the target to where
  // talent 0 stands at rest. A target 1000 higher gives zoneBaseY_ + 1000.
  aim->Add("y", zoneBaseY_ + (iconBaseY_ - target->y()));
  // Locked only after the early return above, because it is the tween's callback that unlocks the
  // page again.
  if (pexa::Image2D* lock = lockPanel_.Get()) lock->mouseEnable(true);
  // The callback captures aim without using it, which keeps the shared target values alive as long
  // as the callback exists.
  pexa::BindTo(this, zone->gameobject())
      .Tween<pexa::Sprite2D>(zone, *aim, 200, pexa::EaseFun::linearIn, [aim](TalentView& v) {
        if (pexa::Image2D* lock = v.lockPanel_.Get()) lock->mouseEnable(false);
      });
}

void TalentView::Refresh() { UpdateHint(); }

void TalentView::UpdateHint() {
  pexa::Image2D* tips = tips_.Get();
  if (!tips) return;
  // Written only when something changed: the hint is re-placed on every frame.
  bool shown = false;
  if (TalentMgr::CanBuyNormal()) {
    if (pexa::Image2D* icon = NormalIcon(allGlobal::storage.normalTalentIndex)) {
      shown = true;
      engine::Vec2 at(icon->rdPos().x - 25, icon->luPos().y);
      if (tips->posVec() != at) tips->posVec(at);
    }
  } else if (TalentMgr::CanBuyRare()) {
    if (pexa::Image2D* icon = RareIcon(allGlobal::storage.specialTalentIndex)) {
      shown = true;
      engine::Vec2 at(icon->rdPos().x - 50, icon->luPos().y + 30);
      if (tips->posVec() != at) tips->posVec(at);
    }
  }
  SetShown(tips, shown);
}

void TalentView::ClosePanel() {
  if (pexa::Image2D* p = coinZone_.Get()) p->Destroy();
  if (pexa::Image2D* p = diamondZone_.Get()) p->Destroy();
  coinZone_.Reset();
  diamondZone_.Reset();
  buyBtn_.Reset();
  // With the flag cleared, PressBuy refuses until BuildPanel enables a purchase again.
  buyEnabled_ = false;
}

void TalentView::OpenNormalPanel(int index) {
  ClosePanel();
  pexa::Image2D* icon = NormalIcon(index);
  pexa::Image2D* zone = zone_.Get();
  if (!icon || !zone) return;
  const auto& s = allGlobal::storage;
  const TalentRow& row = TalentMgr::talentList()[index];
  auto it = TalentMgr::infoDic().find(row.type);
  TalentInfo info = it == TalentMgr::infoDic().end() ? TalentInfo{} : it->second;

  coinZone_ = BuildPanel(icon, zone,
                         {"coinZone", info.title,
                          FormatText("talent.info.line", {info.desc, pexa::Text2D::GetColorStr("#00FF00", info.valueStr)}), 23,
                          "upgradeBtn", ConvertNumStr(row.needCoin)},
                         index, s.normalTalentIndex, row.needLevel, false);
}

void TalentView::OpenRarePanel(int index) {
  ClosePanel();
  pexa::Image2D* icon = RareIcon(index);
  pexa::Image2D* zone = zone_.Get();
  if (!icon || !zone) return;
  const auto& s = allGlobal::storage;
  const RareTalentRow& row = TalentMgr::rareTalentList()[index];
  diamondZone_ = BuildPanel(icon, zone,
                            {"diamondZone", row.name, row.desc, rareDetailFontSize, "diamondUpgrade",
                             ConvertNumStr(row.needDiamond)},
                            index, s.specialTalentIndex, row.needLevel, true);
}

pexa::Image2D* TalentView::BuildPanel(pexa::Image2D* icon, pexa::Image2D* zone, const PanelText& text, int index,
                                      int nextIndex, int32_t needLevel, bool rare) {
  const auto& s = allGlobal::storage;
  const std::string panelPic = text.picture;
  pexa::Image2D* panel = Img(zone, kFolder + panelPic, Bottom(icon->x(), icon->y()), panelPic);
  KeepPanelInView(panel, icon);
  panel->mouseEnable(true);
  const float pw = panel->width();
  Txt(panel, TextStyle::Outlined(27), text.title, Centre(pw / 2, 33));
  pexa::Text2D* desc = Txt(panel, TextStyle{}.Size(text.descSize).Outline(1), text.desc, Centre(0, 0));
  desc->maxWidth(pw * 4 / 5);
  desc->pos(pw / 2, 109);
  if (index < nextIndex) {
    Img(panel, "talentView/select", {}, "select")->pos(65, 174);
    return panel;
  }
  buyEnabled_ = index == nextIndex && s.playerLevel >= needLevel;
  buyRare_ = rare;
  const std::string btnPic = std::string(text.buyPicture) + (buyEnabled_ ? "1" : "0");
  pexa::Image2D* btn = Img(panel, kFolder + btnPic, {}, btnPic);
  btn->pos(37, 187);
  Txt(btn, TextStyle{}.Size(23), text.price, Left(55, 51));
  if (s.playerLevel < needLevel)
    Txt(panel, TextStyle{}.Size(22).Color("#FF0000").Bold(), Text("talent.leveltoolow"), Centre(pw / 2, 170));
  buyBtn_ = btn;
  engine::Ref<TalentView> self(this);
  if (buyEnabled_)
    btn->AddClickFun([self] {
      if (TalentView* v = self.Get()) v->PressBuy();
    });
  return panel;
}

// Returns true when a purchase was attempted, even if the money was short, and false when no live
// button is open.
bool TalentView::PressBuy() {
  if (!buyEnabled_ || buyBtn_.Empty()) return false;
  // The buy calls take no index and act on the next talent, which matches the open panel because
  // buyEnabled_ requires index == nextIndex.
  TalentBuyResult r = buyRare_ ? TalentMgr::BuyRare() : TalentMgr::BuyNormal();
  if (r == TalentBuyResult::needCoin) ScreenHooks::OpenCoinGet();
  if (r == TalentBuyResult::needDiamond) ScreenHooks::OpenDiamondGet();
  // On a shortage the talent panel stays open, so the player can press again after getting more.
  if (r == TalentBuyResult::bought) AfterPurchase();
  return true;
}

void TalentView::AfterPurchase() {
  // The order matters: old icons go before new ones are appended, AutoScroll needs the new icons
  // to find its target, and the hint is rebuilt last so that it lies above them.
  ClosePanel();
  DestroyIcons();
  BuildIcons();
  AutoScroll();
  ScaleBars();
  BuildTips();
}

}  // namespace game
