/*
 * Builds the nodes that several screens share and returns them as raw pointers for the caller to
 * place or fill. Sizes are set on the frame first, and the children are then placed from the
 * measured frame. The animated pieces hold checked references to their nodes, so a node destroyed
 * midway simply ends its animation. The model helpers work in the 3D scene instead: ScreenModel
 * makes a stripped copy, and PlaceOnCameraRay turns a stage point into a world position for it.
 */
#include "game/screens/equipment_tile.h"

#include <cmath>
#include <memory>

#include "engine/anim/animator.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/physics/rigidbody.h"
#include "framework/ease_fun.h"
#include "framework/stage.h"
#include "framework/timer.h"
#include "framework/tween.h"
#include "game/progression/equipment_mgr.h"
#include "game/screens/screen_kit.h"

namespace game {

namespace {
constexpr const char* kFolder = "equipmentView/";
}

pexa::Image2D* EquipmentTile::Img(const std::string& folder, const std::string& name, pexa::Sprite2D* parent) {
  // Named by the bare picture name, so tests and dumps can find a node by it.
  return game::Img(parent, folder + name, {}, name);
}

pexa::Text2D* EquipmentTile::Txt(const std::string& str, int32_t size, pexa::Sprite2D* parent,
                                 const std::string& color, int32_t stroke, bool bold) {
  TextStyle style = TextStyle{}.Size(size).Color(color).Bold(bold);
  // A stroke of 0 sets no outline at all.
  if (stroke > 0) style = style.Outline(stroke);
  return game::Txt(parent, style, str, game::Centre(0, 0));
}

// The game:: prefix is needed because this member hides the screen_kit function of the same name.
void EquipmentTile::Centre(pexa::Sprite2D* sp, float x, float y) { Place(sp, game::Centre(x, y)); }

void EquipmentTile::FillStage(pexa::Image2D* img) { game::Stretch(img); }

// The frame must be scaled before its width is read, since the children are placed in the frame's
// final size. At h 200 the icon is 160 high, and on a square frame the badge is about 91 wide. An
// item without a quality gets the "normal" frame. With levelFontSize 0 the returned levelTxt stays
// null, so callers have to check it.
ItemTile EquipmentTile::Create(const std::string& equipmentStr, float h, int32_t levelFontSize, int32_t level,
                               pexa::Sprite2D* parent) {
  ItemTile tile;
  std::string qua = EquipmentMgr::GetEquipmentQua(equipmentStr);
  pexa::Image2D* frame = Img(kFolder, qua.empty() ? "normal" : qua, parent);
  frame->RatioSetHeight(h, true);
  tile.frame = frame;
  const float w = frame->width();

  pexa::Image2D* icon = Img(kFolder, EquipmentMgr::GetEquipmentIcon(equipmentStr), frame);
  icon->RatioSetHeight(h * 0.8f, true);
  icon->pos(w / 2, h / 2);

  pexa::Image2D* badge = Img(kFolder, EquipmentMgr::GetEquipmentQuaIcon(equipmentStr), frame);
  badge->RatioSetWidth(w / 2.2f, false);
  badge->pos(badge->width() / 4, badge->height() / 4);

  if (levelFontSize > 0) {
    // Level 0 counts as given; only a negative level is looked up.
    int32_t lv = level >= 0 ? level : EquipmentMgr::GetEquipmentLevel(equipmentStr);
    pexa::Text2D* t = Txt("Lv." + std::to_string(lv), levelFontSize, frame);
    Place(t, game::TopRight(w - 10, 10));
    tile.levelTxt = t;
  }
  return tile;
}

// Turns the wanted width into the height that Create expects. A frame picture of 100 x 120 has the
// ratio 1.2, so a width of 125 becomes a height of 150, which Create scales back to 125 wide. The
// probe exists only to be measured, and a probe without width counts as square.
ItemTile EquipmentTile::CreateByWidth(const std::string& equipmentStr, float w, int32_t levelFontSize,
                                      int32_t level, pexa::Sprite2D* parent) {
  // Frames are square, so the width is the height; measure anyway in case one is not.
  pexa::Image2D* probe = Img(kFolder, EquipmentMgr::GetEquipmentQua(equipmentStr));
  float ratio = probe->width() > 0 ? probe->height() / probe->width() : 1.0f;
  probe->Destroy();
  return Create(equipmentStr, w * ratio, levelFontSize, level, parent);
}

pexa::Image2D* EquipmentTile::PropTile(const std::string& picture, float h, const std::string& count, float inset,
                                       pexa::Sprite2D* parent) {
  pexa::Image2D* tile = Img(kFolder, "epic", parent);
  tile->RatioSetHeight(h, true);
  pexa::Image2D* pic = Img(kFolder, picture, tile);
  // A tile of height 80 with an inset of 30 holds a picture 50 high, centred at y 38.
  pic->RatioSetHeight(h - inset, true);
  pic->pos(tile->width() / 2, h / 2 - 2);
  if (!count.empty()) {
    pexa::Text2D* t = Txt(count, 25, tile);
    Place(t, game::BottomRight(tile->width() - 12, h - 10));
  }
  return tile;
}

pexa::Image2D* EquipmentTile::ListHeader(pexa::Image2D* root, float top, float w, float h) {
  // The background is added first so that the title bar, which starts at the same top, is drawn
  // over it.
  pexa::Image2D* lower = Img(kFolder, "equipmentBg", root);
  lower->pos(0, top);
  lower->width(w);
  lower->height(h - top);
  pexa::Image2D* tag = Img(kFolder, "equipmentTag", root);
  tag->RatioSetWidth(w, false);
  tag->pos(0, top);
  return tag;
}

ScrollArea EquipmentTile::ScrollZone(pexa::Image2D* root, float top, float w, float h, const std::string& clipName,
                                     const std::string& zoneName) {
  pexa::Image2D* clip = pexa::Image2D::Create();
  root->AddChild(clip);
  if (clip->gameobject()) clip->gameobject()->SetName(clipName);
  clip->pos(0, top);
  clip->width(w);
  clip->height(h);
  pexa::Image2D* zone = pexa::Image2D::Create();
  clip->AddChild(zone);
  if (zone->gameobject()) zone->gameobject()->SetName(zoneName);
  // The zone gets no height here, because that depends on its content; the caller sets it after
  // laying out the items.
  zone->width(w);
  return {clip, zone};
}

// A slot type outside the name list, such as -1, falls back to the weapon scroll.
std::string EquipmentTile::ScrollPicture(int32_t slotType) {
  const auto& names = EquipmentMgr::equipmentNameArr();
  if (slotType < 0 || slotType >= static_cast<int32_t>(names.size())) return "weaponScroll";
  return names[slotType] + "Scroll";
}

pexa::Image2D* EquipmentTile::ShowTip(const std::string& msg) {
  pexa::Image2D* tip = Img(kFolder, "tipBg");
  pexa::Stage::AddChild(tip);
  Centre(tip, pexa::Stage::width() / 2, pexa::Stage::height() / 2);
  pexa::Text2D* t = Txt(msg, 25, tip, "#FFFFFF", 0);
  t->pos(tip->width() / 2, tip->height() / 2 + 3);
  auto aim = std::make_shared<pexa::EaseDic>();
  // A smaller y is higher on the stage: from 667 the tip rises to 517. The callback captures aim,
  // which keeps the targets alive for as long as the callback exists.
  aim->Add("y", tip->y() - 150);
  engine::Ref<pexa::Image2D> ref(tip);
  pexa::Tween::To<pexa::Sprite2D>(tip->gameobject(), tip, *aim, 500, pexa::EaseFun::linearIn, [aim, ref] {
    pexa::Image2D* node = ref.Get();
    if (!node) return;
    pexa::Timer::Once(1000, node->gameobject(), [ref](const pexa::TimerData&) {
      if (pexa::Image2D* n = ref.Get()) n->Destroy();
    });
  });
  return tip;
}

pexa::Image2D* EquipmentTile::Shine(pexa::Sprite2D* parent, const std::string& folder, float x, float y) {
  pexa::Image2D* shine = Img(folder, "shine", parent);
  Centre(shine, x, y);
  engine::Ref<pexa::Image2D> ref(shine);
  pexa::Timer::FrameLoop(1, shine->gameobject(), [ref](const pexa::TimerData&) {
    pexa::Image2D* s = ref.Get();
    if (!s) return;
    float r = s->rotation() + 1;
    // Keeps the angle from growing without end: 360 becomes 361 and wraps to 1.
    if (r > 360) r -= 360;
    s->rotation(r);
  });
  return shine;
}

void EquipmentTile::Pulse(pexa::Sprite2D* sp) {
  if (!sp) return;
  // One scratch target per pulse; each half re-arms the other until the node is gone.
  auto grow = std::make_shared<pexa::EaseDic>();
  grow->Add("scaleVec", engine::Vec2(1.2f, 1.2f));
  auto shrink = std::make_shared<pexa::EaseDic>();
  shrink->Add("scaleVec", engine::Vec2(1, 1));
  engine::Ref<pexa::Sprite2D> ref(sp);
  auto step = std::make_shared<std::function<void(bool)>>();
  // The function holds itself only weakly, as a strong pointer inside it would form a cycle that
  // is never freed. Between two halves the tween's callback holds the strong pointer and so keeps
  // the function alive.
  std::weak_ptr<std::function<void(bool)>> weak = step;
  *step = [ref, grow, shrink, weak](bool up) {
    pexa::Sprite2D* s = ref.Get();
    auto self = weak.lock();
    if (!s || !self) return;
    // The first half grows to 1.2 and its callback calls the function with the flag turned, so the
    // next one shrinks to 1. If the node is gone by then, no further tween is started and the
    // chain ends.
    pexa::Tween::To<pexa::Sprite2D>(s->gameobject(), s, up ? *grow : *shrink, 500, pexa::EaseFun::linearIn,
                                    [self, up] { (*self)(!up); });
  };
  (*step)(true);
}

namespace {
// Layer, physics and animator state belong to single objects, so the whole tree is walked; an
// animator on a child is started too.
void ToScreenLayer(engine::GameObject* g, const std::string& animState) {
  g->SetLayer(5);
  for (engine::Rigidbody* rb : g->GetComponents<engine::Rigidbody>()) engine::Destroy(rb);
  for (engine::Collider* c : g->GetComponents<engine::Collider>()) engine::Destroy(c);
  if (!animState.empty())
    if (engine::Animator* a = g->GetComponent<engine::Animator>()) a->Play(animState);
  for (engine::Transform* c : g->transform().children()) ToScreenLayer(c->gameObject(), animState);
}
}  // namespace

// Works on a copy, so the catalog model keeps its layer and physics. The copy has no parent, and
// whoever asked for it must destroy it.
engine::GameObject* EquipmentTile::ScreenModel(engine::GameObject* model, const std::string& animState) {
  if (!model) return nullptr;
  engine::GameObject* g = engine::Instantiate(model, nullptr);
  if (g) ToScreenLayer(g, animState);
  return g;
}

// The world position is set as a local one, which is right only for an object without a parent, as
// ScreenModel makes it. The turn uses just x and z of the direction to the camera, so the model
// stays upright: a camera straight along +z gives 0 degrees and one along +x gives 90, plus yaw.
// Without a main camera nothing is moved.
void EquipmentTile::PlaceOnCameraRay(engine::GameObject* g, const engine::Vec2& stagePos, float distance, float yaw) {
  if (!g) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  engine::Ray ray = cam->ScreenPointToRay(pexa::Stage::StageToScreen(stagePos));
  engine::Vec3 pos = ray.GetPoint(distance);
  engine::Vec3 back = cam->transform().position() - pos;
  g->transform().SetLocalPosition(pos);
  g->transform().SetLocalEulerAngles(engine::Vec3(0, std::atan2(back.x, back.z) * 180.0f / 3.14159265f + yaw, 0));
}

std::string EquipmentTile::QualityColor(int32_t quality) {
  if (quality == 0) return "#888888";
  if (quality == 1) return "#6fff45";
  // Every value other than 0 and 1 gets this colour.
  return "#5eaaff";
}

}  // namespace game
