/*
 * Runs the equipment page: six slots beside a model the player can turn, above a scrolling list of
 * scroll counts and unworn items. Build makes the lasting nodes once; FreshEquipmentZone then
 * rebuilds slots and grid and rewrites the numbers, and runs again whenever worn or owned items
 * may have changed. Grid tiles exist only near the visible span: the scroll watch reports it to
 * SyncGrid, which compares it with the range already built. The model is a world object apart from
 * the page's nodes, so it is hidden, shown and destroyed separately.
 */
#include "game/screens/equipment_view.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "framework/ease_fun.h"
#include "framework/stage.h"
#include "framework/bound_calls.h"
#include "framework/timer.h"
#include "framework/tween.h"
#include "game/player/player_data.h"
#include "game/progression/equipment_mgr.h"
#include "game/progression/talent_mgr.h"
#include "game/screens/compose_view.h"
#include "game/screens/equipment_detail.h"
#include "game/screens/equipment_tile.h"
#include "game/screens/screen_kit.h"
#include "game/screens/screen_model.h"
#include "game/screens/screen_hooks.h"
#include "game/services/sdk.h"
#include "game/progression/all_global.h"
#include "game/level/global_sc.h"
#include "game/common/resource_mgr.h"

namespace game {

namespace {
constexpr const char* kFolder = "equipmentView/";
constexpr float kModelDistance = 7;  // world units in front of the camera

void PlaceUpgradeArrow(pexa::Image2D* frame) {
  Img(frame, "equipmentView/upgradeArrow", BottomRight(frame->width() - 10, frame->height() - 15), "upgradeArrow");
}

// For callers that know only the id; the grid already has the level at hand and calls
// PlaceUpgradeArrow after its own check.
void AddUpgradeArrow(pexa::Image2D* frame, const std::string& equipmentStr) {
  if (EquipmentView::IsCanUpgrade(equipmentStr)) PlaceUpgradeArrow(frame);
}
}  // namespace

// Lets the popups find the page when they close or change what is worn.
void EquipmentView::Awake() { globalSc::equipmentView = this; }

void EquipmentView::Build(pexa::Image2D& rootRef) {
  pexa::Image2D* root = &rootRef;
  const float W = pexa::Stage::width();
  const float H = pexa::Stage::height();

  Stretch(Img(root, "equipmentView/bg", {}, "bg"));

  // Slots live on their own layer so rebuilding them keeps their place in the drawing order.
  pexa::Image2D* slots = pexa::Image2D::Create();
  root->AddChild(slots);
  slots->width(W);
  slots->height(H);
  slotLayer_ = slots;
  // Chosen so that the second row of slots starts at 300/1334 of the stage height; the first row
  // and its gap of 40 lie above that.
  slotTop_ = H * 300 / 1334 - 40 - slotH_;
  BuildSlots();

  // Bottom edge of the slot columns: three rows and the two gaps between them.
  const float rowBottom = slotTop_ + 3 * slotH_ + 2 * 40;
  BuildPlayer(engine::Vec2(W / 2, rowBottom - 45));
  pexa::Image2D* atk = Img(root, "equipmentView/atk", {}, "atk");
  atk->MiddlePivot();
  atk->pos(W / 2 - 20 - atk->width() / 2, rowBottom);
  atkTxt_ = Txt(atk, TextStyle::Outlined(30), "0", Centre(0, 0));
  atkTxt_->pos(103, 30);
  pexa::Image2D* hp = Img(root, "equipmentView/hp", {}, "hp");
  hp->MiddlePivot();
  hp->pos(W / 2 + 20 + hp->width() / 2, rowBottom);
  hpTxt_ = Txt(hp, TextStyle::Outlined(30), "0", Centre(0, 0));
  hpTxt_->pos(105, 24);

  // The turn area between the two columns.
  pexa::Image2D* turn = pexa::Image2D::Create();
  root->AddChild(turn);
  if (turn->gameobject()) turn->gameobject()->SetName("operatePanel");
  const float slotW = 125;
  // Covers the middle row and the gaps above and below it. 125 is taken as the slot width, so the
  // area starts where the left column ends and stops where the right one begins.
  turn->pos(iconLeftRightDisX + slotW, slotTop_ + slotH_);
  turn->width(W - 2 * (iconLeftRightDisX + slotW));
  turn->height(slotH_ + 2 * 40);
  engine::Ref<EquipmentView> self(this);
  // Shared by the four handlers, which go on running after Build has returned.
  auto dragging = std::make_shared<bool>(false);
  turn->on(pexa::Event::mouseDown, [self, dragging] {
    if (EquipmentView* v = self.Get()) {
      v->lastPoint_ = pexa::Stage::mousePos();
      *dragging = true;
    }
  });
  turn->on(pexa::Event::mouseMove, [self, dragging] {
    EquipmentView* v = self.Get();
    if (!v || !*dragging) return;
    engine::Vec2 p = pexa::Stage::mousePos();
    // Adds only the step since the last event, so the turn carries over from one drag to the next.
    // Moving 10 right and then 4 left subtracts 6 times roleRotSpeed in total.
    v->userYaw_ -= (p.x - v->lastPoint_.x) * v->roleRotSpeed;
    v->lastPoint_ = p;
    v->PlacePlayer();
  });
  turn->on(pexa::Event::mouseUp, [dragging] { *dragging = false; });
  // Leaving the area ends the drag, so a pointer that is released outside and comes back does not
  // go on turning the model.
  turn->on(pexa::Event::mouseOut, [dragging] { *dragging = false; });

  // The lower area: title bar with the compose button, then the scrolling scrolls and items.
  const float areaTop = atk->globalRdPos().y + 30;
  pexa::Image2D* tag = EquipmentTile::ListHeader(root, areaTop, W, H);
  pexa::Image2D* compose = Img(tag, "equipmentView/compose", {}, "compose");
  compose->MiddlePivot();
  compose->pos(W - 20 - compose->width() / 2, tag->height() / 2);
  compose->AddClickFun([self] {
    EquipmentView* v = self.Get();
    if (!v) return;
    v->HidePlayer();
    pexa::Stage::AddViewCom<ComposeView>();
  });

  const float clipTop = areaTop + tag->height();
  // The list ends above the tab bar, so its last rows are not covered by it.
  const ScrollArea area = ScrollZone(root, clipTop, W, H - kTabBarHeight - clipTop, "equipmentScroll", "dragZone");
  pexa::Image2D* clip = area.clip;
  pexa::Image2D* zone = area.zone;
  clip_ = clip;
  dragZone_ = zone;

  pexa::Image2D* bar = Img(zone, "equipmentView/strengthenScrollBar", {}, "strengthenScrollBar");
  bar->RatioSetWidth(W, false);
  const float top = bar->height();
  float bottom = top;
  for (int t = 0; t < 6; ++t) {
    pexa::Image2D* tile = EquipmentTile::PropTile(EquipmentTile::ScrollPicture(t), scrollBgHeight, "", 50, zone);
    engine::Vec2 p = GridPos(t, tile->width(), tile->height(), top);
    tile->pos(p.x, p.y);
    // Added here instead of through PropTile's count, because WriteNumbers needs a reference to
    // each text. The list's order is the slot type, which is also the index into scrollNumArr.
    pexa::Text2D* num = Txt(tile, TextStyle::Outlined(25), "0", BottomRight(tile->width() - 12, tile->height() - 10));
    scrollNumList_.push_back(engine::Ref<pexa::Text2D>(num));
    // Tiles are placed by their centre. Six tiles in five columns need a second row, so the last
    // pass leaves that row's bottom edge here.
    bottom = p.y + tile->height() / 2;
  }
  scrollGridBottom_ = bottom;
  pexa::Image2D* title = Img(zone, "equipmentView/equipmentBar", {}, "equipmentBar");
  title->RatioSetWidth(W, false);
  title->pos(0, bottom + 25);
  equipTitle_ = title;
  area.Slide();
  gridWatch_ = area.Watch([self](float viewTop, float viewBottom) {
    if (EquipmentView* v = self.Get()) v->SyncGrid(viewTop, viewBottom);
  });

  // Has to follow the title and the watch: BuildGrid starts the grid below the title and asks the
  // watch for the visible span.
  FreshEquipmentZone();
  ScreenHooks::AddCoinDiamondZone(this);
  root->mouseEnable(true);
  sdk::SendEvent("open_equip");
  sdk::ShowInsert();
}

void EquipmentView::OnDestroy() {
  // The model is not a child of the page's nodes and would otherwise stay in the world after the
  // page has gone.
  if (engine::GameObject* g = player_.Get()) engine::Destroy(g);
}

void EquipmentView::BuildPlayer(const engine::Vec2& feetStagePos) {
  engine::GameObject* g = ScreenModel(ResourceMgr::kivaroPref.Get(), "idle");
  // player_ then stays empty, and the methods that move, show or hide the model do nothing.
  if (!g) return;
  g->SetName("EquipmentPlayer");
  if (engine::GameObject* trail = g->FindInChildren("Trail")) trail->SetActive(false);
  g->transform().SetLocalScale(engine::Vec3(0.8f));
  player_ = g;
  modelStagePos_ = feetStagePos;
  PlacePlayer();
}

void EquipmentView::Refresh() { PlacePlayer(); }

void EquipmentView::PlacePlayer() {
  engine::GameObject* g = player_.Get();
  if (!g) return;
  // Between the slot columns, three quarters towards the camera, plus the player's own turn.
  if (engine::Camera::main()) {
    PlaceOnCameraRay(g, modelStagePos_, kModelDistance, 25 + userYaw_);
  } else {
    // Without a main camera there is no ray to place it on, so a fixed spot is used; the player's
    // turn still applies.
    g->transform().SetLocalPosition(engine::Vec3(0, 1.5f, 0));
    g->transform().SetLocalEulerAngles(engine::Vec3(0, 135 + userYaw_, 0));
  }
}

float EquipmentView::PlayerYaw() const { return userYaw_; }

void EquipmentView::ShowPlayer() {
  if (engine::GameObject* g = player_.Get()) g->SetActive(true);
}

void EquipmentView::HidePlayer() {
  if (engine::GameObject* g = player_.Get()) g->SetActive(false);
}

// Returns the centre of place i in five columns, sharing the leftover width among the four gaps.
// With a stage of 750, tiles of 130 and side margins of 20, each gap is 15; place 7 is column 2 of
// row 1 and gets x = 20 + 65 + 260 + 30 = 375, the middle of the stage.
engine::Vec2 EquipmentView::GridPos(int i, float w, float h, float top) const {
  const float W = pexa::Stage::width();
  int c = i % 5, r = i / 5;
  float x = iconLeftRightDisX + w / 2 + c * w + c * (W - 5 * w - 2 * iconLeftRightDisX) / 4;
  float y = top + 25 + h / 2 + r * (h + iconDisY);
  return {x, y};
}

engine::Vec2 EquipmentView::SlotCentre(int32_t slotType) const {
  if (slotType < 0 || slotType >= static_cast<int32_t>(equipmentBoxList_.size())) return {0, 0};
  pexa::Sprite2D* s = equipmentBoxList_[slotType].Get();
  return s ? s->globalCetPos() : engine::Vec2(0, 0);
}

void EquipmentView::BuildSlots() {
  for (auto& s : equipmentBoxList_)
    if (pexa::Sprite2D* n = s.Get()) n->Destroy();
  equipmentBoxList_.clear();
  pexa::Image2D* layer = slotLayer_.Get();
  if (!layer) return;
  const float W = pexa::Stage::width();
  const auto& dic = allGlobal::storage.equipDic;
  engine::Ref<EquipmentView> self(this);
  for (int t = 0; t < 6; ++t) {
    const std::string& worn = dic[t];
    pexa::Image2D* node = nullptr;
    // A stored id that is no longer owned is shown as an empty slot.
    if (!worn.empty() && EquipmentMgr::IsOwned(worn)) {
      ItemTile tile = EquipmentTile::Create(worn, slotH_, 25, -1, layer);
      node = tile.frame;
      AddUpgradeArrow(node, worn);
      // Copied because `worn` refers into the storage, which may hold another id by the time the
      // tile is pressed.
      std::string id = worn;
      engine::Ref<pexa::Image2D> ref(node);
      node->AddClickFun([self, id, ref] {
        if (EquipmentView* v = self.Get()) v->OpenDetail(id, ref.Get());
      });
    } else {
      node = Img(layer, "equipmentView/equipmentBox", {}, "equipmentBox");
      node->RatioSetHeight(slotH_, true);
      const std::string kindPic = EquipmentMgr::equipmentNameArr()[t];
      pexa::Image2D* kind = Img(node, kFolder + kindPic, {}, kindPic);
      kind->MiddlePivot();
      kind->pos(node->width() / 2, node->height() / 2);
    }
    const float w = node->width();
    const int row = t / 2;
    // Even slot types go left and odd ones right, two to a row: type 3 stands in the right column
    // of row 1.
    float x = t % 2 == 0 ? iconLeftRightDisX + w / 2 : W - iconLeftRightDisX - w / 2;
    float y = slotTop_ + slotH_ / 2 + row * (slotH_ + 40);
    node->pos(x, y);
    // Empty slots are added too, so the index equals the slot type; SlotCentre depends on that.
    equipmentBoxList_.push_back(engine::Ref<pexa::Sprite2D>(node));
  }
}

void EquipmentView::BuildGrid() {
  for (auto& s : unEquipBoxList_)
    if (pexa::Sprite2D* n = s.Get()) n->Destroy();
  unEquipBoxList_.clear();
  unEquipItems_.clear();
  // The old tiles are gone, so the built range must be empty. A range left over would make
  // SyncGrid skip places as already built and index past the end of a shorter list.
  builtFrom_ = builtTo_ = 0;
  pexa::Image2D* zone = dragZone_.Get();
  pexa::Image2D* title = equipTitle_.Get();
  if (!zone || !title) return;
  gridTop_ = title->y() + title->height();
  // With no unworn items the content ends at the scroll tiles.
  lastTileBottom_ = scrollGridBottom_;
  unEquipItems_ = EquipmentMgr::GetAllUnEquipmentItems();
  // One empty reference per item; SyncGrid fills in those near the visible span.
  unEquipBoxList_.resize(unEquipItems_.size());
  if (!unEquipItems_.empty()) {
    const size_t last = unEquipItems_.size() - 1;
    // The content height has to cover the whole list although most tiles may not be built, so it
    // is worked out from where the last one would stand.
    const engine::Vec2 size = FrameSize(unEquipItems_[last].id);
    lastTileBottom_ = GridPos(static_cast<int>(last), size.x, size.y, gridTop_).y + size.y / 2;
  }
  zone->height(lastTileBottom_ + 200);
  // Only the rows near the shown part are built; the watch builds more as the content moves.
  if (ScrollWatch* watch = gridWatch_.Get()) {
    watch->Report();
  } else {
    // Without a watch, the span is taken as one stage height from the top of the content.
    SyncGrid(0, pexa::Stage::height());
  }
}

// Measures a frame without building its tile. The height is the same for the whole grid, so the
// size depends only on the quality and one probe for each quality is enough.
engine::Vec2 EquipmentView::FrameSize(const std::string& equipmentStr) {
  const std::string qua = EquipmentMgr::GetEquipmentQua(equipmentStr);
  auto it = frameSizes_.find(qua);
  if (it != frameSizes_.end()) return it->second;
  // Measured as EquipmentTile::Create sizes the frame.
  const std::string probePic = qua.empty() ? "normal" : qua;
  pexa::Image2D* probe = Img(nullptr, kFolder + probePic, {}, probePic);
  probe->RatioSetHeight(scrollBgHeight, true);
  const engine::Vec2 size(probe->width(), probe->height());
  probe->Destroy();
  frameSizes_[qua] = size;
  return size;
}

void EquipmentView::SyncGrid(float viewTop, float viewBottom) {
  const int n = static_cast<int>(unEquipItems_.size());
  // These starting values mean no rows: if they are left as they are, the range below becomes 0 to
  // 0.
  int firstRow = 0, lastRow = -1;
  // Adding 4 before dividing rounds up, so 11 items make 3 rows.
  ScrollWatch::RowsToKeep(viewTop, viewBottom, gridTop_ + 25, scrollBgHeight, scrollBgHeight + iconDisY, (n + 4) / 5,
                          &firstRow, &lastRow);
  // `to` is exclusive and cut to the item count. With 13 items, rows 1 to 2 give 5 to 13 rather
  // than 15, and the outer max keeps the range from turning negative.
  const int from = std::min(n, firstRow * 5), to = std::max(from, std::min(n, (lastRow + 1) * 5));
  // Tiles leave and come by whole rows at the edges; the rest stay as they are.
  for (int i = builtFrom_; i < builtTo_; ++i) {
    if (i >= from && i < to) continue;
    if (pexa::Sprite2D* built = unEquipBoxList_[i].Get()) built->Destroy();
    unEquipBoxList_[i] = engine::Ref<pexa::Sprite2D>();
  }
  for (int i = from; i < to; ++i)
    if (i < builtFrom_ || i >= builtTo_) BuildGridTile(static_cast<size_t>(i));
  // Updated only now because both loops compare against the old range.
  builtFrom_ = from;
  builtTo_ = to;
}

void EquipmentView::BuildGridTile(size_t i) {
  pexa::Image2D* zone = dragZone_.Get();
  if (!zone || i >= unEquipItems_.size()) return;
  const OwnedItem& item = unEquipItems_[i];
  // The level comes from the list fetched by BuildGrid, which saves a lookup by id for each tile
  // while scrolling. The list must therefore be fetched again after an upgrade.
  ItemTile tile = EquipmentTile::Create(item.id, scrollBgHeight, 25, item.level, zone);
  pexa::Image2D* f = tile.frame;
  engine::Vec2 p = GridPos(static_cast<int>(i), f->width(), f->height(), gridTop_);
  f->pos(p.x, p.y);
  if (EquipmentMgr::IsUpgradableAt(item.id, item.level)) PlaceUpgradeArrow(f);
  engine::Ref<EquipmentView> self(this);
  std::string id = item.id;
  engine::Ref<pexa::Image2D> ref(f);
  f->AddClickFun([self, id, ref] {
    if (EquipmentView* v = self.Get()) v->OpenDetail(id, ref.Get());
  });
  unEquipBoxList_[i] = engine::Ref<pexa::Sprite2D>(f);
}

void EquipmentView::WriteNumbers() {
  for (size_t t = 0; t < scrollNumList_.size(); ++t)
    if (pexa::Text2D* txt = scrollNumList_[t].Get()) txt->text(std::to_string(allGlobal::storage.scrollNumArr[t]));
  // GetPropValue returns hp first; swapping the names here would compile and exchange the two
  // numbers.
  auto [hp, atk] = GetPropValue();
  if (pexa::Text2D* t = atkTxt_.Get()) t->text(std::to_string(atk));
  if (pexa::Text2D* t = hpTxt_.Get()) t->text(std::to_string(hp));
}

void EquipmentView::FreshEquipmentZone() {
  BuildSlots();
  BuildGrid();
  WriteNumbers();
  // Ends the lock that EquipEquipment sets during its flight, so each flight has to finish by
  // coming through here.
  if (pexa::Image2D* clip = clip_.Get()) clip->mouseEnable(true);
}

void EquipmentView::OpenDetail(const std::string& equipmentStr, pexa::Sprite2D* tile) {
  if (!tile) return;
  if (pexa::Image2D* clip = clip_.Get())
    if (!clip->mouseEnable()) return;  // a tile is flying to its slot
  // Hidden before the popup opens; the popup shows it again on its way out.
  HidePlayer();
  EquipmentDetail* d = pexa::Stage::AddViewCom<EquipmentDetail>();
  // The tile's centre is passed on because a later wear starts its flight there.
  if (d) d->Init(equipmentStr, tile->globalCetPos());
}

// Flies a copy of the item from `pos` to its slot and rebuilds the page on landing. The item must
// already be stored as worn, since the rebuild reads the storage. Without a root or a valid slot
// type it skips the flight and rebuilds at once.
void EquipmentView::EquipEquipment(const engine::Vec2& pos, const std::string& equipmentStr) {
  pexa::Image2D* root = pr();
  int32_t t = EquipmentMgr::GetEquipmentTypeId(equipmentStr);
  if (!root || t < 0) {
    FreshEquipmentZone();
    return;
  }
  // Also serves as the flag OpenDetail checks, so slot tiles outside the list do not open a popup
  // during the flight either.
  if (pexa::Image2D* clip = clip_.Get()) clip->mouseEnable(false);
  // Made on the root, not in the list, whose clip would cut it off on its way to the slot.
  ItemTile tile = EquipmentTile::Create(equipmentStr, 125, 25, -1, root);
  pexa::Image2D* f = tile.frame;
  if (f->gameobject()) f->gameobject()->SetName("flyingTile");
  f->pos(pos.x, pos.y);
  auto aim = std::make_shared<pexa::EaseDic>();
  // Read while the old slot node still stands; the new one is made only after the landing.
  aim->Add("posVec", SlotCentre(t));
  engine::Ref<pexa::Image2D> ref(f);
  pexa::BindTo(this, f->gameobject())
      .Tween<pexa::Sprite2D>(f, *aim, 400, pexa::EaseFun::linearIn, [ref, aim](EquipmentView& v) {
        if (pexa::Image2D* n = ref.Get()) n->Destroy();
        v.FreshEquipmentZone();
      });
}

std::pair<int32_t, int32_t> EquipmentView::GetPropValue() {
  auto talents = TalentMgr::GetTalentProperty();
  EquipmentPropAdd add = EquipmentMgr::GetEquipmentPropAdd();
  int32_t hp = PlayerPropConfig::baseHp + static_cast<int32_t>(talents[talentType::maxHp]) + add.hp;
  int32_t atk = PlayerPropConfig::baseDamage + static_cast<int32_t>(talents[talentType::atk]) + add.atk;
  // The tenth is added to the whole sum of base, talents and equipment, and the fraction is
  // dropped: 105 becomes 115.
  if (TalentMgr::IsGetRareTalent(RareTalentType::hpAdd)) hp = static_cast<int32_t>(hp * 1.1f);
  if (TalentMgr::IsGetRareTalent(RareTalentType::atkAdd)) atk = static_cast<int32_t>(atk * 1.1f);
  return {hp, atk};
}

bool EquipmentView::IsCanUpgrade(const std::string& equipmentStr) { return EquipmentMgr::IsUpgradable(equipmentStr); }

}  // namespace game
