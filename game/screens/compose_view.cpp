#include "game/screens/compose_view.h"

#include <algorithm>
#include <map>

#include "engine/core/game_object.h"
#include "framework/stage.h"
#include "game/common/util.h"
#include "game/progression/equipment_mgr.h"
#include "game/screens/equipment_tile.h"
#include "game/screens/screen_kit.h"
#include "game/screens/equipment_view.h"
#include "game/screens/screen_hooks.h"
#include "game/level/global_sc.h"

namespace game {

namespace {
constexpr const char* kFolder = "equipmentView/";

std::string NextKind(const std::string& equipmentStr) {
  EquipmentIdParts p;
  if (!EquipmentMgr::ParseId(equipmentStr, &p)) return "";
  return std::to_string(p.q + 1) + "-" + std::to_string(p.t) + "-" + std::to_string(p.v);
}

bool QualityLess(const std::string& a, const std::string& b) {
  EquipmentIdParts pa, pb;
  EquipmentMgr::ParseId(a, &pa);
  EquipmentMgr::ParseId(b, &pb);
  if (pa.q != pb.q) return pa.q > pb.q;
  if (pa.t != pb.t) return pa.t < pb.t;
  return pa.v < pb.v;
}

bool IsAtkKind(const std::string& equipmentStr) {
  const EquipmentCfgRow* row = EquipmentMgr::GetEquipmentCfgData(equipmentStr);
  return row && row->atk > 0;
}

int32_t BaseValue(const std::string& equipmentStr) {
  const EquipmentCfgRow* row = EquipmentMgr::GetEquipmentCfgData(equipmentStr);
  if (!row) return 0;
  return row->atk > 0 ? row->atk : row->hp;
}

// One line of the comparison: label and old value, an arrow, the new value in green.
float CompareLine(pexa::Sprite2D* parent, float x, float y, const std::string& left, const std::string& right,
                  int32_t rightSize) {
  pexa::Text2D* a = EquipmentTile::Txt(left, 30, parent);
  Place(a, Left(x, y));
  pexa::Image2D* arrow = EquipmentTile::Img(kFolder, "rightArrow", parent);
  Place(arrow, Left(x + a->width() + 20, y));
  pexa::Text2D* b = EquipmentTile::Txt(right, rightSize, parent, "#00FF00");
  Place(b, Left(arrow->x() + arrow->width() + 20, y));
  return std::max(a->height(), b->height());
}
}  // namespace

void ComposeView::Build(pexa::Image2D& rootRef) {
  pexa::Image2D* root = &rootRef;
  const float W = pexa::Stage::width();
  const float H = pexa::Stage::height();
  engine::Ref<ComposeView> self(this);

  EquipmentTile::FillStage(EquipmentTile::Img(kFolder, "bg", root));

  pexa::Image2D* target = EmptySlot("excellent");
  root->AddChild(target);
  target->pos(target->width() / 2 + 90, target->height() / 2 + 196);
  target->visible(false);
  pexa::Image2D* detail = EquipmentTile::Img(kFolder, "propBack", root);
  Place(detail, Left(target->x() + target->width() / 2 + 30, target->y()));
  detail->visible(false);
  composeDetailBg_ = detail;
  pexa::Image2D* arrow = EquipmentTile::Img(kFolder, "upArrow", root);
  Place(arrow, Top(target->x(), target->y() + target->height() / 2 + 10));
  arrow->visible(false);
  upArrow_ = arrow;

  const float rowY = arrow->y() + arrow->height() + 10 + target->height() / 2;
  std::vector<pexa::Image2D*> mats;
  pexa::Image2D* s0 = EmptySlot("normal");
  root->AddChild(s0);
  s0->pos(target->x(), rowY);
  pexa::Image2D* plus = EquipmentTile::Img(kFolder, "addTag", root);
  Place(plus, Left(s0->x() + s0->width() / 2 + 30, rowY));
  pexa::Image2D* s1 = EmptySlot("normal");
  root->AddChild(s1);
  s1->pos(plus->x() + plus->width() + 25 + s1->width() / 2, rowY);
  pexa::Image2D* s2 = EmptySlot("normal");
  root->AddChild(s2);
  s2->pos(s1->x() + s1->width() + 40, rowY);
  for (pexa::Image2D* s : {s0, s1, s2, target}) composeBgList_.push_back(engine::Ref<pexa::Image2D>(s));

  const float areaTop = s0->y() + s0->height() / 2 + 20;
  pexa::Image2D* tag = EquipmentTile::ListHeader(root, areaTop, W, H);
  pexa::Image2D* sortBtn = EquipmentTile::Img(kFolder, "qua1", tag);
  Place(sortBtn, Left(20, tag->height() / 2));
  sortBtn->AddClickFun([self] {
    if (ComposeView* v = self.Get()) v->OnSwitchSort();
  });
  switchSortBtn_ = sortBtn;

  pexa::Image2D* bottom = EquipmentTile::Img(kFolder, "bottomZone", root);
  bottom->RatioSetWidth(W, false);
  bottom->pos(0, H - bottom->height());  // the list ends above it, so it needs no pointer of its own
  pexa::Image2D* composeBtn = EquipmentTile::Img(kFolder, "composeBtn", bottom);
  EquipmentTile::Centre(composeBtn, W / 2, bottom->height() / 2 + 5);
  composeBtn->AddClickFun([self] {
    if (ComposeView* v = self.Get()) v->OnCompose();
  });
  pexa::Image2D* back = EquipmentTile::Img(kFolder, "backBtn", bottom);
  Place(back, Left(20, bottom->height() / 2 + 5));
  back->AddClickFun([self] {
    if (ComposeView* v = self.Get()) v->OnBack();
  });

  const float clipTop = areaTop + tag->height();
  auto [clip, zone] = EquipmentTile::ScrollZone(root, clipTop, W, std::max(0.0f, bottom->y() - clipTop),
                                                 "composeScroll", "composeZone");

  std::vector<std::string> items = EquipmentMgr::GetAllUnEquipment();
  float lastBottom = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    ItemTile tile = EquipmentTile::Create(items[i], 125, 25, -1, zone);
    pexa::Image2D* f = tile.frame;
    const float w = f->width(), h = f->height();
    const int c = static_cast<int>(i) % 5, r = static_cast<int>(i) / 5;
    engine::Vec2 p(40 + w / 2 + c * w + c * (W - 5 * w - 80) / 4, 25 + h / 2 + r * (h + 30));
    f->pos(p.x, p.y);
    posList_.push_back(p);
    lastBottom = p.y + h / 2;
    Entry e;
    e.id = items[i];
    e.tile = f;
    pexa::Image2D* sel = EquipmentTile::Img(kFolder, "select", f);
    EquipmentTile::Centre(sel, w / 2, h / 2);
    sel->visible(false);
    e.select = sel;
    pexa::Image2D* lock = EquipmentTile::Img(kFolder, "composeLock", f);
    EquipmentTile::Centre(lock, w / 2, h / 2);
    lock->visible(false);
    e.lock = lock;
    std::string id = items[i];
    f->AddClickFun([self, id] {
      if (ComposeView* v = self.Get()) v->OnTile(id);
    });
    equipDic_.push_back(e);
  }
  zone->height(lastBottom + 200);
  clip->AddSlideCom(clip, zone);

  ApplyOrder(ComposeOrder());
  ScreenHooks::AddCoinDiamondZone(this);
  root->mouseEnable(true);
}

pexa::Image2D* ComposeView::EmptySlot(const std::string& frame) {
  pexa::Image2D* s = EquipmentTile::Img(kFolder, frame);
  s->RatioSetWidth(slotW_, true);
  return s;
}

ComposeView::Entry* ComposeView::Find(const std::string& id) {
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
    node->pos(old->x(), old->y());
    old->Destroy();
  }
  composeBgList_[i] = node;
}

std::vector<std::string> ComposeView::QualityOrder() const {
  std::vector<std::string> ids;
  for (const Entry& e : equipDic_) ids.push_back(e.id);
  std::stable_sort(ids.begin(), ids.end(), QualityLess);
  return ids;
}

std::vector<std::string> ComposeView::ComposeOrder() const {
  std::map<std::string, int> count;
  for (const Entry& e : equipDic_) ++count[EquipmentMgr::GetEquipmentIcon(e.id)];
  std::vector<std::string> first, rest;
  for (const std::string& id : QualityOrder()) {
    bool composable = count[EquipmentMgr::GetEquipmentIcon(id)] >= 3 && EquipmentMgr::HasEquipment(NextKind(id));
    (composable ? first : rest).push_back(id);
  }
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

void ComposeView::ApplyOrder(const std::vector<std::string>& order) {
  for (size_t k = 0; k < order.size() && k < posList_.size(); ++k)
    if (Entry* e = Find(order[k]))
      if (pexa::Image2D* t = e->tile.Get()) t->pos(posList_[k].x, posList_[k].y);
}

std::vector<std::string> ComposeView::ShownOrder() const {
  std::vector<std::pair<engine::Vec2, std::string>> placed;
  for (const Entry& e : equipDic_)
    if (pexa::Image2D* t = e.tile.Get()) placed.push_back({t->posVec(), e.id});
  std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
    return a.first.y != b.first.y ? a.first.y < b.first.y : a.first.x < b.first.x;
  });
  std::vector<std::string> ids;
  for (auto& p : placed) ids.push_back(p.second);
  return ids;
}

void ComposeView::OnSwitchSort() {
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
  pexa::Image2D* sel = e->select.Get();
  pexa::Image2D* lock = e->lock.Get();
  if (sel && sel->visible()) {
    sel->visible(false);
    composeStrList_.erase(std::remove(composeStrList_.begin(), composeStrList_.end(), equipmentStr),
                          composeStrList_.end());
    // The remaining materials move up so every shown slot holds a selected item.
    for (size_t i = 0; i < 3; ++i) {
      if (i < composeStrList_.size()) {
        ItemTile t = EquipmentTile::Create(composeStrList_[i], composeBgList_[i].Get() ? composeBgList_[i]->height() : 120, 23);
        ReplaceSlot(i, t.frame);
      } else {
        ReplaceSlot(i, EmptySlot("normal"));
      }
    }
    HideTarget();
    if (composeStrList_.empty())
      for (Entry& o : equipDic_)
        if (pexa::Image2D* l = o.lock.Get()) l->visible(false);
    return;
  }
  if ((lock && lock->visible()) || composeStrList_.size() >= 3) return;
  composeStrList_.push_back(equipmentStr);
  if (sel) sel->visible(true);
  const size_t slot = composeStrList_.size() - 1;
  pexa::Image2D* old = composeBgList_[slot].Get();
  ItemTile t = EquipmentTile::Create(equipmentStr, old ? old->height() : 120, 23);
  ReplaceSlot(slot, t.frame);
  const std::string kind = EquipmentMgr::GetEquipmentIcon(equipmentStr);
  for (Entry& o : equipDic_)
    if (pexa::Image2D* l = o.lock.Get()) l->visible(EquipmentMgr::GetEquipmentIcon(o.id) != kind);
  if (composeStrList_.size() == 3 && EquipmentMgr::HasEquipment(NextKind(equipmentStr))) ShowTarget();
}

void ComposeView::ShowTarget() {
  if (composeStrList_.empty()) return;
  const std::string& first = composeStrList_[0];
  const std::string next = NextKind(first);
  pexa::Image2D* old = composeBgList_[3].Get();
  ItemTile t = EquipmentTile::Create(next, old ? old->height() : 120, 23, 1);
  ReplaceSlot(3, t.frame);
  t.frame->visible(true);
  if (pexa::Image2D* a = upArrow_.Get()) a->visible(true);
  pexa::Image2D* panel = composeDetailBg_.Get();
  if (!panel) return;
  panel->visible(true);
  for (engine::Transform* c : std::vector<engine::Transform*>(panel->gameobject()->transform().children()))
    engine::Destroy(c->gameObject());
  int32_t matMax = 0;
  for (const std::string& m : composeStrList_) matMax = std::max(matMax, EquipmentMgr::GetMaxLevel(m));
  float h = CompareLine(panel, 40, 30, "最大等级" + std::to_string(matMax),
                        std::to_string(EquipmentMgr::GetMaxLevel(next)), 40);
  const std::string label = IsAtkKind(first) ? "攻击+" : "HP+";
  CompareLine(panel, 40, 30 + h + 20, label + std::to_string(BaseValue(first)), "+" + std::to_string(BaseValue(next)), 30);
}

void ComposeView::HideTarget() {
  if (pexa::Image2D* t = composeBgList_.size() == 4 ? composeBgList_[3].Get() : nullptr) t->visible(false);
  if (pexa::Image2D* a = upArrow_.Get()) a->visible(false);
  if (pexa::Image2D* p = composeDetailBg_.Get()) p->visible(false);
}

void ComposeView::OnCompose() {
  EquipmentRuleResult r = EquipmentMgr::ComposeEquipment(composeStrList_);
  if (!r.ok) {
    if (!r.tip.empty()) EquipmentTile::ShowTip(r.tip);
    return;
  }
  ComposeGetView* v = pexa::Stage::AddViewCom<ComposeGetView>();
  if (v) {
    v->equipmentStr = r.newId;
    v->strList = composeStrList_;
    v->resolveScrollNum = r.refundScrollNum;
    v->resolveCoinNum = r.refundCoinNum;
  }
  Close();
}

void ComposeView::OnBack() {
  Close();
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
  originStr = strList.empty() ? "" : strList[0];

  EquipmentTile::FillStage(EquipmentTile::Img(kFolder, "composeBg", root));
  pexa::Image2D* shine = EquipmentTile::Shine(root, kFolder, W / 2, H * 0.32f);
  EquipmentTile::Create(equipmentStr, 160, 30, -1, root).frame->pos(shine->x(), shine->y());

  EquipmentIdParts p;
  EquipmentMgr::ParseId(equipmentStr, &p);
  const std::string color = EquipmentTile::QualityColor(p.q);
  const float shineTop = shine->y() - shine->height() / 2;
  pexa::Text2D* qua = EquipmentTile::Txt(EquipmentMgr::GetEquipmentChQua(equipmentStr), 30, root, color);
  qua->pos(W / 2, shineTop - 10 - qua->height() / 2);
  const EquipmentCfgRow* row = EquipmentMgr::GetEquipmentCfgData(equipmentStr);
  pexa::Text2D* name = EquipmentTile::Txt(row ? row->name : "", 45, root, color);
  name->pos(W / 2, qua->y() - qua->height() / 2 - name->height() / 2);

  // The comparison: label, then old value, arrow, new value.
  float y = shine->y() + shine->height() / 2 + 20;
  auto compare = [&](const std::string& label, const std::string& oldV, const std::string& newV) {
    pexa::Text2D* l = EquipmentTile::Txt(label, 30, root);
    l->pos(W / 2, y + l->height() / 2);
    y += l->height() + 10;
    pexa::Image2D* arrow = EquipmentTile::Img(kFolder, "rightArrow", root);
    EquipmentTile::Centre(arrow, W / 2, y + arrow->height() / 2);
    pexa::Text2D* o = EquipmentTile::Txt(oldV, 30, root);
    Place(o, Right(W / 2 - arrow->width() / 2 - 20, arrow->y()));
    pexa::Text2D* n = EquipmentTile::Txt(newV, 30, root, "#00FF00");
    Place(n, Left(W / 2 + arrow->width() / 2 + 20, arrow->y()));
    y += arrow->height();
  };
  compare("最大等级", std::to_string(EquipmentMgr::GetMaxLevel(originStr)),
          std::to_string(EquipmentMgr::GetMaxLevel(equipmentStr)));
  y += 20;
  compare(IsAtkKind(originStr) ? "攻击" : "HP", std::to_string(BaseValue(originStr)),
          std::to_string(BaseValue(equipmentStr)));

  y += 20;
  if (resolveCoinNum > 0) {
    int32_t t = EquipmentMgr::GetEquipmentTypeId(originStr);
    pexa::Image2D* s = EquipmentTile::PropTile(EquipmentTile::ScrollPicture(t), 120, Util::ConvertNumStr(resolveScrollNum), 50, root);
    s->pos(W / 2 - 15 - s->width() / 2, y + s->height() / 2);
    pexa::Image2D* c = EquipmentTile::PropTile("coin", 120, Util::ConvertNumStr(resolveCoinNum), 50, root);
    c->pos(W / 2 + 15 + c->width() / 2, y + c->height() / 2);
  }
  y += 120;
  pexa::Image2D* back = EquipmentTile::Img(kFolder, "clickBackBtn", root);
  EquipmentTile::Centre(back, W / 2, y + 50 + back->height() / 2);
  back->AddClickFun([self] {
    if (ComposeGetView* v = self.Get()) v->OnBack();
  });
  root->mouseEnable(true);
}

void ComposeGetView::OnBack() {
  Close();
  pexa::Stage::AddViewCom<ComposeView>();
}

}  // namespace game
