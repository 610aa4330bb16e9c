/*
 * Turns the device screen into a design-unit stage and manages what lives on it. SetStage fixes
 * the screen size and ratio first, because the root node built later takes its size from them, and
 * records the surviving scene roots last. Screens are then hung under that root through
 * CreateViewRoot, while ClearStage empties it and leaves the root itself in place. The coordinate
 * helpers share the same ratio and screen height, so their results hold only for the values last
 * computed.
 */
#include "framework/stage.h"

#include "engine/assets/font.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_node.h"
#include "framework/sound.h"
#include "framework/timer.h"

namespace pexa {

float Stage::screenWidth = static_cast<float>(engine::Screen::width);
float Stage::screenHeight = static_cast<float>(engine::Screen::height);
int32_t Stage::frameTime = 20;
engine::Ref<engine::GameObject> Stage::stageObj;
engine::Ref<Image2D> Stage::stageSp;
std::shared_ptr<engine::Font> Stage::baseFont;
std::string Stage::basePath;
float Stage::designWidth = 750;
float Stage::designHeight = 1334;
float Stage::designRatio = static_cast<float>(engine::Screen::width) / 750.0f;
bool Stage::_isLandscape = false;
std::map<uint64_t, bool> Stage::baseObjDic;
bool Stage::baseFontChosen_ = false;

// Drops the references without destroying any scene object. The height stays at the portrait
// default until ScreenAdapter derives it from the real screen.
void Stage::Reset() {
  screenWidth = static_cast<float>(engine::Screen::width);
  screenHeight = static_cast<float>(engine::Screen::height);
  frameTime = 20;
  stageObj.Reset();
  stageSp.Reset();
  baseFont.reset();
  baseFontChosen_ = false;
  basePath.clear();
  designWidth = 750;
  designHeight = 1334;
  designRatio = screenWidth / 750.0f;
  _isLandscape = false;
  baseObjDic.clear();
}

void Stage::SetStage(engine::GameObject* stage) {
  if (!stage) {
    engine::Log("stage: SetStage without a canvas object");
    return;
  }
  // The screen is read when the stage is set up; later resizing is not followed.
  screenWidth = static_cast<float>(engine::Screen::width);
  screenHeight = static_cast<float>(engine::Screen::height);
  // The steps below, apart from AddComponent, reach the canvas through this reference and do
  // nothing while it is empty.
  stageObj = stage;
  ScreenAdapter();
  RemoveCanvasScaler();
  stage->AddComponent<InternalSc>();
  InitAudio();
  CreateStage();
  SaveOriginInstanceId();
}

// The shorter design side is fixed at 750 and the other follows from the screen. A 1080x1920
// portrait screen gives ratio 1.44 and height 1333.3; 1920x1080 in landscape gives the same ratio
// and width 1333.3.
void Stage::ScreenAdapter() {
  if (!_isLandscape) {
    designWidth = 750;
    designRatio = screenWidth / 750.0f;
    designHeight = screenHeight / designRatio;
  } else {
    designHeight = 750;
    designRatio = screenHeight / 750.0f;
    designWidth = screenWidth / designRatio;
  }
}

// Recomputes the design numbers only. An existing root node keeps its size, so the orientation
// belongs before SetStage.
void Stage::isLandscape(bool v) {
  _isLandscape = v;
  ScreenAdapter();
}

// Nodes already convert design units to device pixels through designRatio; a canvas scaler would
// scale them a second time.
void Stage::RemoveCanvasScaler() {
  engine::GameObject* g = stageObj.Get();
  if (!g) return;
  if (engine::CanvasScaler* s = g->GetComponent<engine::CanvasScaler>()) engine::Destroy(s);
}

void Stage::InitAudio() {
  engine::GameObject* g = stageObj.Get();
  if (!g) return;
  // Two separate sources let an effect sound while the looping music continues.
  engine::AudioSource* music = g->AddComponent<engine::AudioSource>();
  music->loop = true;
  engine::AudioSource* effects = g->AddComponent<engine::AudioSource>();
  SoundMgr::musicPlayer = music;
  SoundMgr::soundPlayer = effects;
}

void Stage::CreateStage() {
  engine::GameObject* canvas = stageObj.Get();
  if (!canvas) return;
  Image2D* root = Image2D::Create();
  if (!root) return;
  engine::GameObject* g = root->gameobject();
  g->SetName("Stage");
  g->transform().SetParent(&canvas->transform(), false);
  root->Scale(1, 1);
  root->rotation(0);
  root->width(designWidth);
  root->height(designHeight);
  // Parentless placing puts the top-left corner at the screen's top-left corner.
  root->FreshSpritePos();
  stageSp = root;
}

// The ids recorded here are what ClearStage spares. The canvas survives this way if it is a scene
// root.
void Stage::SaveOriginInstanceId() {
  engine::Engine* e = engine::Engine::TryGet();
  if (!e) return;
  for (engine::GameObject* g : e->scene().roots())
    if (!g->IsDestroyed()) baseObjDic[g->InstanceId()] = true;
}

void Stage::ClearStage() {
  Timer::ClearAll();
  if (engine::Engine* e = engine::Engine::TryGet()) {
    // Iterates over a copy, so destroying objects cannot disturb the loop.
    std::vector<engine::GameObject*> roots = e->scene().roots();
    for (engine::GameObject* g : roots)
      if (!g->IsDestroyed() && !baseObjDic.count(g->InstanceId())) engine::Destroy(g);
  }
  if (Image2D* root = stageSp.Get())
    if (engine::GameObject* g = root->gameobject()) {
      // Only the children go; stageSp stays valid for the next screen.
      std::vector<engine::Transform*> children = g->transform().children();
      for (engine::Transform* ch : children) engine::Destroy(ch->gameObject());
    }
}

void Stage::AddChild(Sprite2D* sp) {
  if (Image2D* root = stageSp.Get()) root->AddChild(sp);
}

// The node gets the full design size, and AddChild puts it at (0, 0), so it covers the stage when
// its parent starts at the stage's corner.
Image2D* Stage::CreateViewRoot(Sprite2D* parent) {
  if (!parent || !parent->gameobject()) {
    engine::Log("stage: a screen needs the stage to be set up first");
    return nullptr;
  }
  Image2D* img = Image2D::Create();
  if (!img) return nullptr;
  img->width(designWidth);
  img->height(designHeight);
  parent->AddChild(img);
  return img;
}

void Stage::SetDefaultFont(const std::string& fontName) {
  baseFont = engine::Font::Load(fontName);
  baseFontChosen_ = true;
}

std::shared_ptr<engine::Font> Stage::BaseFont() {
  // The flag decides, not the pointer: a load that yielded null is not repeated, and a font set
  // through SetDefaultFont is not replaced.
  if (!baseFontChosen_) {
    baseFont = engine::Font::Load("Arial.ttf");
    baseFontChosen_ = true;
  }
  return baseFont;
}

// Flips y as well as scaling. With ratio 1.44 and height 1920, pixel (540, 1920) at the top edge
// becomes (375, 0). A ratio of zero or less gives the origin instead of a division by zero.
engine::Vec2 Stage::ScreenToStage(const engine::Vec2& px) {
  if (designRatio <= 0) return {0, 0};
  return {px.x / designRatio, (screenHeight - px.y) / designRatio};
}

engine::Vec2 Stage::StageToScreen(const engine::Vec2& p) {
  return {p.x * designRatio, screenHeight - p.y * designRatio};
}

engine::Vec2 Stage::mousePos() {
  engine::Engine* e = engine::Engine::TryGet();
  return e ? ScreenToStage(e->input().pointerPosition()) : engine::Vec2(0, 0);
}

engine::Vec2 Stage::WorldPosToStage(const engine::Vec3& pos) {
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return {0, 0};
  // Only x and y of the projected point are used; its depth is dropped.
  engine::Vec3 sp = cam->WorldToScreenPoint(pos);
  return ScreenToStage(engine::Vec2(sp.x, sp.y));
}

}  // namespace pexa
