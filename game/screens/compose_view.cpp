/*
 * Lets the player pick three owned items of one kind, has EquipmentMgr compose them and shows the
 * outcome on a second screen. Entries keep their index in equipDic_; sorting only changes order_
 * and its inverse placeOf_, and tiles exist just for the rows to keep. ApplyOrder and scrolling
 * lead to SyncTiles, which builds and drops tiles. A press goes to OnTile, which updates the
 * selection, slots and locks. OnCompose passes the selection on and fills ComposeGetView, whose
 * way back opens a new ComposeView.
 */
#include "game/screens/compose_view.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/core/game_object.h"
#include "framework/stage.h"
#include "game/common/util.h"
#include "game/progression/equipment_mgr.h"
#include "game/screens/equipment_tile.h"
#include "game/screens/screen_kit.h"
#include "game/screens/equipment_view.h"
#include "game/screens/screen_hooks.h"
#include "game/level/global_sc.h"
#include "game/common/text_table.h"

namespace game {

namespace {
constexpr const char* kFolder = "equipmentView/";

// Raises only q: parts 2, 1, 3 give "3-1-3". An id that doesn't parse gives an empty string. The
// result may name a kind that doesn't exist, so OnTile asks HasEquipment before showing it.
std::string NextKind(const std::string& equipmentStr) {
  EquipmentIdParts p;
  if (!EquipmentMgr::ParseId(equipmentStr, &p)) return "";
  return std::to_string(p.q + 1) + "-" + std::to_string(p.t) + "-" + std::to_string(p.v);
}

bool IsAtkKind(const std::string& equipmentStr) {
  const EquipmentCfgRow* row = EquipmentMgr::GetEquipmentCfgData(equipmentStr);
  return row && row->atk > 0;
}

int32_t BaseValue(const std::string& equipmentStr) {
  const EquipmentCfgRow* row = EquipmentMgr::GetEquipmentCfgData(equipmentStr);
  if (!row) return 0;
  // Attack wins when it is above zero, the same test as IsAtkKind, so the label and the number
  // shown beside it agree. An unknown kind counts as 0.
  return row->atk > 0 ? row->atk : row->hp;
}

// One line of the comparison: label and old value, an arrow, the new value in green.
float CompareLine(pexa::Sprite2D* parent, float x, float y, const std::string& left, const std::string& right,
                  int32_t rightSize) {
  // Each piece starts 20 after the measured end of the one before, so longer text pushes the rest
  // to the right. The taller text's height is returned for placing the next line.
  pexa::Text2D* a = Txt(parent, TextStyle::Outlined(30), left, Left(x, y));
  pexa::Image2D* arrow = Img(parent, "equipmentView/rightArrow", Left(x + a->width() + 20, y), "rightArrow");
  pexa::Text2D* b =
      Txt(parent, TextStyle::Outlined(rightSize).Color("#00FF00"), right, Left(arrow->x() + arrow->width() + 20, y));
  return std::max(a->height(), b->height());
}
}  // namespace

void ComposeView::Build(pexa::Image2D& rootRef) {
  pexa::Image2D* root = &rootRef;
  const float W = pexa::Stage::width();
  const float H = pexa::Stage::height();
  engine::Ref<ComposeView> self(this);

  Stretch(Img(root, "equipmentView/bg", {}, "bg"));

  // Built first because the panel, the arrow and the material row are all placed from it, even
  // though it stays hidden until ShowTarget.
  pexa::Image2D* target = EmptySlot("excellent");
  root->AddChild(target);
  target->pos(target->width() / 2 + 90, target->height() / 2 + 196);
  target->visible(false);
  pexa::Image2D* detail =
      Img(root, "equipmentView/propBack", Left(target->x() + target->width() / 2 + 30, target->y()), "propBack");
  detail->visible(false);
  composeDetailBg_ = detail;
  pexa::Image2D* arrow =
      Img(root, "equipmentView/upArrow", Top(target->x(), target->y() + target->height() / 2 + 10), "upArrow");
  arrow->visible(false);
  upArrow_ = arrow;

  // The arrow is anchored at its top, so its y plus its height is its lower edge; rowY is the
  // centre line of the material slots.
  const float rowY = arrow->y() + arrow->height() + 10 + target->height() / 2;
  std::vector<pexa::Image2D*> mats;
  pexa::Image2D* s0 = EmptySlot("normal");
  root->AddChild(s0);
  s0->pos(target->x(), rowY);
  pexa::Image2D* plus = Img(root, "equipmentView/addTag", Left(s0->x() + s0->width() / 2 + 30, rowY), "addTag");
  pexa::Image2D* s1 = EmptySlot("normal");
  root->AddChild(s1);
  s1->pos(plus->x() + plus->width() + 25 + s1->width() / 2, rowY);
  pexa::Image2D* s2 = EmptySlot("normal");
  root->AddChild(s2);
  s2->pos(s1->x() + s1->width() + 40, rowY);
  // The order is a rule: indices 0 to 2 are the materials in the order picked and index 3 is the
  // result. OnTile, ShowTarget and HideTarget all rely on it.
  for (pexa::Image2D* s : {s0, s1, s2, target}) composeBgList_.push_back(engine::Ref<pexa::Image2D>(s));

  const float areaTop = s0->y() + s0->height() / 2 + 20;
  pexa::Image2D* tag = EquipmentTile::ListHeader(root, areaTop, W, H);
  pexa::Image2D* sortBtn = Img(tag, "equipmentView/qua1", Left(20, tag->height() / 2), "qua1");
  sortBtn->AddClickFun([self] {
    if (ComposeView* v = self.Get()) v->OnSwitchSort();
  });
  switchSortBtn_ = sortBtn;

  pexa::Image2D* bottom = Img(root, "equipmentView/bottomZone", {}, "bottomZone");
  bottom->RatioSetWidth(W, false);
  bottom->pos(0, H - bottom->height());  // the list ends above it, so it needs no pointer of its own
  pexa::Image2D* composeBtn =
      Img(bottom, "equipmentView/composeBtn", Centre(W / 2, bottom->height() / 2 + 5), "composeBtn");
  composeBtn->AddClickFun([self] {
    if (ComposeView* v = self.Get()) v->OnCompose();
  });
  pexa::Image2D* back = Img(bottom, "equipmentView/backBtn", Left(20, bottom->height() / 2 + 5), "backBtn");
  back->AddClickFun([self] {
    if (ComposeView* v = self.Get()) v->OnBack();
  });

  const float clipTop = areaTop + tag->height();
  // The height is held at zero or more in case the stage is too short to leave room between the
  // header and the bottom bar.
  const ScrollArea area =
      ScrollZone(root, clipTop, W, std::max(0.0f, bottom->y() - clipTop), "composeScroll", "composeZone");
  pexa::Image2D* zone = area.zone;

  std::vector<OwnedItem> items = EquipmentMgr::GetAllUnEquipmentItems();
  std::map<int32_t, engine::Vec2> frameSizes;  // by quality, as Create sizes the frame
  float lastBottom = 0;
  equipDic_.reserve(items.size());
  posList_.reserve(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    Entry e;
    e.id = std::move(items[i].id);
    e.level = items[i].level;
    e.q = items[i].parts.q;
    e.t = items[i].parts.t;
    e.v = items[i].parts.v;
    auto size = frameSizes.find(e.q);
    if (size == frameSizes.end()) {
      // Listed items have a kind of the table, so their quality names a frame.
      const std::string probePic = EquipmentMgr::equipmentQualityArr()[e.q];
      // Every position is needed now but the tiles are built later, so one throwaway frame per
      // quality is measured and then destroyed. Its height of 125 must match the size BuildTile
      // asks for.
      pexa::Image2D* probe = Img(nullptr, kFolder + probePic, {}, probePic);
      probe->RatioSetHeight(125, true);
      size = frameSizes.emplace(e.q, engine::Vec2(probe->width(), probe->height())).first;
      probe->Destroy();
    }
    const float w = size->second.x, h = size->second.y;
    const int c = static_cast<int>(i) % 5, r = static_cast<int>(i) / 5;
    // Five columns with margins of 40; the width left over is split among the four gaps. With W
    // 750 and frames of 125 by 125 a gap is 11.25, and item 7 (column 2, row 1) is centred at 375,
    // 242.5.
    engine::Vec2 at(40 + w / 2 + c * w + c * (W - 5 * w - 80) / 4, 25 + h / 2 + r * (h + 30));
    // Indexed by place in the list and not by item, so that each sort order can be laid over the
    // same positions.
    posList_.push_back(at);
    lastBottom = at.y + h / 2;
    equipDic_.push_back(std::move(e));
  }
  // Leaves 200 of free space below the last row; an empty list gets a zone of just that height.
  zone->height(lastBottom + 200);
  area.Slide();
  zone_ = zone;
  watch_ = area.Watch([self](float viewTop, float viewBottom) {
    if (ComposeView* v = self.Get()) v->SyncTiles(viewTop, viewBottom);
  });

  // Comes after zone_, posList_ and watch_ are set, because it already builds the first tiles
  // through them.
  ApplyOrder(ComposeOrder());
  ScreenHooks::AddCoinDiamondZone(this);
  root->mouseEnable(true);
}

// The slot comes back without a parent; the caller adds it to the root, directly or through
// ReplaceSlot.
pexa::Image2D* ComposeView::EmptySlot(const std::string& frame) {
  pexa::Image2D* s = Img(nullptr, kFolder + frame, {}, frame);
  s->RatioSetWidth(slotW_, true);
  return s;
}

ComposeView::Entry* ComposeView::Find(const std::string& id) {
  // Once per press: a pass over the entries costs less than keeping an index of 100,000 ids.
  for (Entry& e : equipDic_)
    if (e.id == id) return &e;
  return nullptr;
}

bool ComposeView::TargetShown() const {
  pexa::Image2D* t = composeBgList_.size() == 4 ? composeBgList_[3].Get() : nullptr;
  return t && t->visible();
}

void ComposeView::ReplaceSlot(size_t i, pexa::Image2D* node) {
  if (i >= composeBgList_.size() || !node) return;
  pexa::Image2D* old = composeBgList_[i].Get();
  pexa::Image2D* root = pr();
  if (root) root->AddChild(node);
  if (old) {
    // The position is taken over before the old node is destroyed. Visibility is not carried over,
    // which is why ShowTarget sets it itself.
    node->pos(old->x(), old->y());
    old->Destroy();
  }
  composeBgList_[i] = node;
}

namespace {
// Higher q first, then lower t, then lower v: (3,2,1) comes before (2,1,1), and that before
// (2,1,2). Equal kinds give false both ways, as the sort requires.
bool QualityBefore(const ComposeView::Entry& x, const ComposeView::Entry& y) {
  if (x.q != y.q) return x.q > y.q;
  if (x.t != y.t) return x.t < y.t;
  return x.v < y.v;
}
bool SameKind(const ComposeView::Entry& x, const ComposeView::Entry& y) {
  return x.q == y.q && x.t == y.t && x.v == y.v;
}
}  // namespace

// Sorts indices and leaves equipDic_ alone, since built_, order_ and placeOf_ all refer to entries
// by index. The stable sort keeps items of one kind in listing order.
std::vector<size_t> ComposeView::QualityOrder() const {
  std::vector<size_t> order(equipDic_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [this](size_t a, size_t b) { return QualityBefore(equipDic_[a], equipDic_[b]); });
  return order;
}

std::vector<size_t> ComposeView::ComposeOrder() const {
  std::map<std::tuple<int32_t, int32_t, int32_t>, int> count;
  for (const Entry& e : equipDic_) ++count[{e.q, e.t, e.v}];
  std::map<std::tuple<int32_t, int32_t, int32_t>, bool> composable;  // three or more, and a next quality
  for (const auto& [kind, n] : count) {
    const auto [q, t, v] = kind;
    // Three items of kind 2-1-1 count as composable only if 3-1-1 exists; two items never do.
    composable[kind] = n >= 3 && EquipmentMgr::HasEquipment(std::to_string(q + 1) + "-" + std::to_string(t) + "-" +
                                                             std::to_string(v));
  }
  std::vector<size_t> first, rest;
  // Walking the quality order keeps both groups sorted by it, with the composable kinds in front.
  for (size_t i : QualityOrder()) {
    const Entry& e = equipDic_[i];
    (composable[{e.q, e.t, e.v}] ? first : rest).push_back(i);
  }
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

void ComposeView::ApplyOrder(const std::vector<size_t>& order) {
  order_ = order;
  placeOf_.assign(equipDic_.size(), 0);
  // placeOf_ is the inverse of order_: an order of {2, 0, 1} gives places {1, 2, 0}. The two must
  // be changed together, as SyncTiles uses both.
  for (size_t k = 0; k < order_.size(); ++k) placeOf_[order_[k]] = k;
  // The built tiles move to their new places; the watch then builds and drops by the new order.
  for (size_t i : built_)
    if (pexa::Image2D* t = equipDic_[i].tile.Get()) t->pos(posList_[placeOf_[i]].x, posList_[placeOf_[i]].y);
  if (ScrollWatch* watch = watch_.Get()) {
    watch->Report();
  } else {
    // With no watch to report the visible range, the first stage height of the list is taken as
    // the view.
    SyncTiles(0, pexa::Stage::height());
  }
}

void ComposeView::SyncTiles(float viewTop, float viewBottom) {
  const int n = static_cast<int>(order_.size());
  int firstRow = 0, lastRow = -1;
  // The 25, 125 and 155 repeat the layout in Build: top margin, tile height, and tile plus the gap
  // of 30. The row count rounds up, so 11 items make 3 rows.
  ScrollWatch::RowsToKeep(viewTop, viewBottom, 25, 125, 155, (n + 4) / 5, &firstRow, &lastRow);
  keepFrom_ = std::min(n, firstRow * 5);
  // The range is half-open and cut to the item count: rows 1 to 2 of 11 items keep places 5 to 10.
  // The starting values of 0 and -1 stand for no rows and give an empty range.
  keepTo_ = std::max(keepFrom_, std::min(n, (lastRow + 1) * 5));
  auto kept = [this](size_t entry) {
    const int k = static_cast<int>(placeOf_[entry]);
    return k >= keepFrom_ && k < keepTo_;
  };
  std::vector<size_t> stay;
  // Built tiles outside the range are dropped before new ones are made, so fewer exist at the same
  // time.
  for (size_t i : built_) {
    if (kept(i)) {
      stay.push_back(i);
    } else {
      DropTile(equipDic_[i]);
    }
  }
  // New tiles are made in listing order, as the whole list once was.
  std::vector<size_t> newTiles;
  for (int k = keepFrom_; k < keepTo_; ++k)
    if (!equipDic_[order_[k]].tile.Get()) newTiles.push_back(order_[k]);
  std::sort(newTiles.begin(), newTiles.end());
  for (size_t i : newTiles) {
    BuildTile(i);
    stay.push_back(i);
  }
  // From here built_ again lists the entries that have a tile; ApplyOrder and OnTile loop over it
  // instead of over the whole inventory.
  built_ = std::move(stay);
}

void ComposeView::BuildTile(size_t entry) {
  pexa::Image2D* zone = zone_.Get();
  if (!zone) return;
  Entry& e = equipDic_[entry];
  ItemTile tile = EquipmentTile::Create(e.id, 125, 25, e.level, zone);
  pexa::Image2D* f = tile.frame;
  const float w = f->width(), h = f->height();
  const engine::Vec2 at = posList_[placeOf_[entry]];
  f->pos(at.x, at.y);
  e.tile = f;
  pexa::Image2D* sel = Img(f, "equipmentView/select", Centre(w / 2, h / 2), "select");
  e.select = sel;
  pexa::Image2D* lock = Img(f, "equipmentView/composeLock", Centre(w / 2, h / 2), "composeLock");
  e.lock = lock;
  // Selected and locked are kept in the entry, so a tile that was scrolled away comes back with
  // the right marks.
  ShowMarks(e);
  engine::Ref<ComposeView> self(this);
  // The handler keeps the id and looks the entry up when pressed, so it holds no pointer into
  // equipDic_.
  std::string id = e.id;
  f->AddClickFun([self, id] {
    if (ComposeView* v = self.Get()) v->OnTile(id);
  });
}

void ComposeView::DropTile(Entry& e) {
  if (pexa::Image2D* t = e.tile.Get()) t->Destroy();
  // The marks are children of the frame and go with it. Clearing all three references lets
  // SyncTiles see that the entry needs a new tile.
  e.tile = e.select = e.lock = engine::Ref<pexa::Image2D>();
}

void ComposeView::ShowMarks(Entry& e) {
  if (pexa::Image2D* s = e.select.Get()) s->visible(e.selected);
  if (pexa::Image2D* l = e.lock.Get()) l->visible(e.locked);
}

std::vector<std::string> ComposeView::ShownOrder() const {
  std::vector<std::string> ids;
  ids.reserve(order_.size());
  for (size_t i : order_) ids.push_back(equipDic_[i].id);
  return ids;
}

void ComposeView::OnSwitchSort() {
  // qua1 is shown while composable kinds come first and qua0 while sorting by quality alone.
  // Switching leaves the selection and the slots untouched.
  pexa::Image2D* btn = switchSortBtn_.Get();
  if (!qualityOrder_) {
    SetPicture(btn, "equipmentView/qua0");
    qualityOrder_ = true;
    ApplyOrder(QualityOrder());
  } else {
    SetPicture(btn, "equipmentView/qua1");
    qualityOrder_ = false;
    ApplyOrder(ComposeOrder());
  }
}

void ComposeView::OnTile(const std::string& equipmentStr) {
  Entry* e = Find(equipmentStr);
  if (!e) return;
  // A second press takes the item back out. With A, B and C picked, removing A leaves B and C in
  // slots 0 and 1 and an empty frame in slot 2.
  if (e->selected) {
    e->selected = false;
    ShowMarks(*e);
    composeStrList_.erase(std::remove(composeStrList_.begin(), composeStrList_.end(), equipmentStr),
                          composeStrList_.end());
    // The remaining materials move up so every shown slot holds a selected item.
    for (size_t i = 0; i < 3; ++i) {
      if (i < composeStrList_.size()) {
        // The new tile takes the height of the node it replaces, so the row keeps its size; 120 is
        // used if that node is gone.
        ItemTile t = EquipmentTile::Create(composeStrList_[i], composeBgList_[i].Get() ? composeBgList_[i]->height() : 120, 23);
        ReplaceSlot(i, t.frame);
      } else {
        ReplaceSlot(i, EmptySlot("normal"));
      }
    }
    // After a removal at most two materials are left, so there can be no result to show.
    HideTarget();
    // While one material remains its kind still decides the locks; they are lifted only when the
    // last one is removed.
    if (composeStrList_.empty()) {
      for (Entry& o : equipDic_) o.locked = false;
      for (size_t i : built_) ShowMarks(equipDic_[i]);
    }
    return;
  }
  // A tile of another kind, or a fourth pick, is ignored.
  if (e->locked || composeStrList_.size() >= 3) return;
  composeStrList_.push_back(equipmentStr);
  e->selected = true;
  ShowMarks(*e);
  const size_t slot = composeStrList_.size() - 1;
  pexa::Image2D* old = composeBgList_[slot].Get();
  ItemTile t = EquipmentTile::Create(equipmentStr, old ? old->height() : 120, 23);
  ReplaceSlot(slot, t.frame);
  // The first pick fixes the kind and locks everything else, so the three materials always match.
  // Entries without a tile are marked too, ready for when they scroll into view.
  for (Entry& o : equipDic_) o.locked = !SameKind(o, *e);
  for (size_t i : built_) ShowMarks(equipDic_[i]);
  // Three items of a kind with no next quality fill the slots but bring up no result.
  if (composeStrList_.size() == 3 && EquipmentMgr::HasEquipment(NextKind(equipmentStr))) ShowTarget();
}

void ComposeView::ShowTarget() {
  if (composeStrList_.empty()) return;
  const std::string& first = composeStrList_[0];
  const std::string next = NextKind(first);
  pexa::Image2D* old = composeBgList_[3].Get();
  ItemTile t = EquipmentTile::Create(next, old ? old->height() : 120, 23, 1);
  ReplaceSlot(3, t.frame);
  // Set on the new frame because ReplaceSlot has just destroyed the hidden one.
  t.frame->visible(true);
  if (pexa::Image2D* a = upArrow_.Get()) a->visible(true);
  pexa::Image2D* panel = composeDetailBg_.Get();
  if (!panel) return;
  panel->visible(true);
  // Removes the lines of an earlier comparison. The loop runs over a copy of the child list, so
  // destroying children can't disturb it.
  for (engine::Transform* c : std::vector<engine::Transform*>(panel->gameobject()->transform().children()))
    engine::Destroy(c->gameObject());
  int32_t matMax = 0;
  for (const std::string& m : composeStrList_) matMax = std::max(matMax, EquipmentMgr::GetMaxLevel(m));
  float h = CompareLine(panel, 40, 30, FormatText("compose.maxlevel", {std::to_string(matMax)}),
                        std::to_string(EquipmentMgr::GetMaxLevel(next)), 40);
  const char* label = IsAtkKind(first) ? "compose.atk" : "compose.hp";
  // Starts 20 below the first line, using the height that CompareLine returned.
  CompareLine(panel, 40, 30 + h + 20, FormatText(label, {std::to_string(BaseValue(first))}),
              "+" + std::to_string(BaseValue(next)), 30);
}

void ComposeView::HideTarget() {
  if (pexa::Image2D* t = composeBgList_.size() == 4 ? composeBgList_[3].Get() : nullptr) t->visible(false);
  if (pexa::Image2D* a = upArrow_.Get()) a->visible(false);
  if (pexa::Image2D* p = composeDetailBg_.Get()) p->visible(false);
}

void ComposeView::OnCompose() {
  EquipmentRuleResult r = EquipmentMgr::ComposeEquipment(composeStrList_);
  // A refusal leaves the screen and the selection as they are, and a tip appears only if the rule
  // names one.
  if (!r.ok) {
    if (!r.tip.empty()) ShowTip(Text(r.tip));
    return;
  }
  ComposeGetView* v = pexa::Stage::AddViewCom<ComposeGetView>();
  if (v) {
    // ComposeGetView::Build reads these fields, so they have to be filled in before it runs.
    v->equipmentStr = r.newId;
    v->strList = composeStrList_;
    v->resolveScrollNum = r.refundScrollNum;
    v->resolveCoinNum = r.refundCoinNum;
  }
  Close();
}

void ComposeView::OnBack() {
  Close();
  // Composing may have changed the inventory, so an equipment screen that is still there redraws
  // its player and its list.
  if (EquipmentView* v = globalSc::equipmentView.Get()) {
    v->ShowPlayer();
    v->FreshEquipmentZone();
  }
}

// ---- ComposeGetView

void ComposeGetView::Build(pexa::Image2D& rootRef) {
  pexa::Image2D* root = &rootRef;
  const float W = pexa::Stage::width();
  const float H = pexa::Stage::height();
  engine::Ref<ComposeGetView> self(this);
  // The materials are all of one kind, so the first can stand for all three in the comparison.
  originStr = strList.empty() ? "" : strList[0];

  Stretch(Img(root, "equipmentView/composeBg", {}, "composeBg"));
  pexa::Image2D* shine = Shine(root, kFolder, Centre(W / 2, H * 0.32f));
  EquipmentTile::Create(equipmentStr, 160, 30, -1, root).frame->pos(shine->x(), shine->y());

  EquipmentIdParts p;
  EquipmentMgr::ParseId(equipmentStr, &p);
  const std::string color = EquipmentTile::QualityColor(p.q);
  const float shineTop = shine->y() - shine->height() / 2;
  pexa::Text2D* qua =
      Txt(root, TextStyle::Outlined(30).Color(color), EquipmentMgr::QualityName(equipmentStr), Centre(0, 0));
  // The captions are stacked upwards from the shine's top edge: the quality 10 above it, then the
  // name on top of that.
  qua->pos(W / 2, shineTop - 10 - qua->height() / 2);
  const EquipmentCfgRow* row = EquipmentMgr::GetEquipmentCfgData(equipmentStr);
  pexa::Text2D* name = Txt(root, TextStyle::Outlined(45).Color(color), row ? Text(row->name) : "", Centre(0, 0));
  name->pos(W / 2, qua->y() - qua->height() / 2 - name->height() / 2);

  // The comparison: label, then old value, arrow, new value.
  float y = shine->y() + shine->height() / 2 + 20;
  // Captures y by reference and moves it down past what it draws, so each call starts where the
  // last one ended.
  auto compare = [&](const std::string& label, const std::string& oldV, const std::string& newV) {
    pexa::Text2D* l = Txt(root, TextStyle::Outlined(30), label, Centre(0, 0));
    l->pos(W / 2, y + l->height() / 2);
    y += l->height() + 10;
    pexa::Image2D* arrow = Img(root, "equipmentView/rightArrow", {}, "rightArrow");
    Place(arrow, Centre(W / 2, y + arrow->height() / 2));
    // The old value ends and the new one starts 20 from the arrow, so the arrow stays in the
    // middle however long the numbers are.
    Txt(root, TextStyle::Outlined(30), oldV, Right(W / 2 - arrow->width() / 2 - 20, arrow->y()));
    Txt(root, TextStyle::Outlined(30).Color("#00FF00"), newV, Left(W / 2 + arrow->width() / 2 + 20, arrow->y()));
    y += arrow->height();
  };
  compare(Text("compose.compare.maxlevel"), std::to_string(EquipmentMgr::GetMaxLevel(originStr)),
          std::to_string(EquipmentMgr::GetMaxLevel(equipmentStr)));
  y += 20;
  compare(Text(IsAtkKind(originStr) ? "compose.compare.atk" : "compose.compare.hp"), std::to_string(BaseValue(originStr)),
          std::to_string(BaseValue(equipmentStr)));

  y += 20;
  // The scroll and coin tiles appear together, and only when coins were refunded. The 120 added to
  // y afterwards applies either way, so the back button keeps its place.
  if (resolveCoinNum > 0) {
    int32_t t = EquipmentMgr::GetEquipmentTypeId(originStr);
    pexa::Image2D* s = EquipmentTile::PropTile(EquipmentTile::ScrollPicture(t), 120, Util::ConvertNumStr(resolveScrollNum), 50, root);
    s->pos(W / 2 - 15 - s->width() / 2, y + s->height() / 2);
    pexa::Image2D* c = EquipmentTile::PropTile("coin", 120, Util::ConvertNumStr(resolveCoinNum), 50, root);
    c->pos(W / 2 + 15 + c->width() / 2, y + c->height() / 2);
  }
  y += 120;
  pexa::Image2D* back = Img(root, "equipmentView/clickBackBtn", {}, "clickBackBtn");
  Place(back, Centre(W / 2, y + 50 + back->height() / 2));
  back->AddClickFun([self] {
    if (ComposeGetView* v = self.Get()) v->OnBack();
  });
  root->mouseEnable(true);
}

void ComposeGetView::OnBack() {
  Close();
  // A new screen is opened so that its Build lists the inventory afresh, with the composed item
  // and without the used materials.
  pexa::Stage::AddViewCom<ComposeView>();
}

}  // namespace game
