/*
 * Builds 2D display nodes: wrappers over scene objects that carry a UiNode and a graphic, placed
 * in design units with y running down. Init makes the object, has CreateGraph add the graphic,
 * then stores the wrapper in a SpriteSc component on that object. Position and size setters keep
 * the design value and push a converted one into the node, scaled by Stage::designRatio and with y
 * flipped. Children are placed from their parent's top-left corner, so a size change also
 * repositions descendants. Pointer handlers and the button are added on first use.
 */
#include "framework/sprite.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/font.h"
#include "engine/assets/picture_catalog.h"
#include "engine/core/engine.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_pointer.h"
#include "engine/ui/ui_text.h"
#include "framework/sound.h"
#include "framework/stage.h"
#include "framework/timer.h"

namespace pexa {
namespace {

// Event values not listed here fall through to Enter.
engine::PointerKind KindOf(Event e) {
  switch (e) {
    case Event::click: return engine::PointerKind::Click;
    case Event::mouseDown: return engine::PointerKind::Down;
    case Event::mouseMove: return engine::PointerKind::Move;
    case Event::mouseUp: return engine::PointerKind::Up;
    case Event::mouseOut: return engine::PointerKind::Exit;
    default: return engine::PointerKind::Enter;
  }
}

// Gives six upper-case digits without a leading hash. Channels are clamped and then rounded, so
// (1, 0.5, 0) becomes FF8000, because 127.5 rounds up to 128. The buffer holds the six digits and
// the terminator.
std::string HexOf(const engine::Vec3& c) {
  auto b = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", b(c.r), b(c.g), b(c.b));
  return buf;
}

engine::Vec3 ColorOrBlack(const std::string& html) {
  engine::Vec3 c(0, 0, 0);
  // Resetting on failure gives black whatever the parser may have written to c before it gave up.
  if (!engine::ParseHexColor(html, &c)) c = engine::Vec3(0, 0, 0);
  return c;
}

template <class T>
void RegisterFieldsOf() {
  engine::FieldTable& t = engine::FieldRegistry::For<T>();
  // Init registers the fields for each new sprite, so a table that is already filled must be left
  // as it is.
  if (!t.fields().empty()) return;
  using F = std::function<float(const T&)>;
  using S = std::function<void(T&, float)>;
  using FV = std::function<engine::Vec2(const T&)>;
  using SV = std::function<void(T&, engine::Vec2)>;
  // Getter and setter share one name, so lambdas pick the overload by their call. Writing through
  // a property runs the normal setter, and with it the refresh of the node.
  t.template Property<T, float>("x", F([](const T& s) { return s.x(); }), S([](T& s, float v) { s.x(v); }));
  t.template Property<T, float>("y", F([](const T& s) { return s.y(); }), S([](T& s, float v) { s.y(v); }));
  t.template Property<T, float>("width", F([](const T& s) { return s.width(); }), S([](T& s, float v) { s.width(v); }));
  t.template Property<T, float>("height", F([](const T& s) { return s.height(); }),
                                S([](T& s, float v) { s.height(v); }));
  t.template Property<T, float>("scaleX", F([](const T& s) { return s.scaleX(); }),
                                S([](T& s, float v) { s.scaleX(v); }));
  t.template Property<T, float>("scaleY", F([](const T& s) { return s.scaleY(); }),
                                S([](T& s, float v) { s.scaleY(v); }));
  t.template Property<T, engine::Vec2>("scaleVec", FV([](const T& s) { return s.scaleVec(); }),
                                       SV([](T& s, engine::Vec2 v) { s.scaleVec(v); }));
  t.template Property<T, engine::Vec2>("posVec", FV([](const T& s) { return s.posVec(); }),
                                       SV([](T& s, engine::Vec2 v) { s.posVec(v); }));
  t.template Property<T, float>("alpha", F([](const T& s) { return s.alpha(); }), S([](T& s, float v) { s.alpha(v); }));
  t.template Property<T, float>("rotation", F([](const T& s) { return s.rotation(); }),
                                S([](T& s, float v) { s.rotation(v); }));
}

}  // namespace

void RegisterSpriteFields() {
  RegisterFieldsOf<Sprite2D>();
  RegisterFieldsOf<Image2D>();
  RegisterFieldsOf<RawImage2D>();
  RegisterFieldsOf<Text2D>();
}

// ---- SpriteSc, ScBase2D

void SpriteSc::OnDestroy() { Timer::ClearByObj(gameObject()); }

Image2D* ScBase2D::pr() const { return _pr.Get(); }
void ScBase2D::SetPr(Image2D* node) { _pr = node; }
Image2D* ScBase2D::CreateChildRoot() { return Stage::CreateViewRoot(pr()); }

// ---- Sprite2D

Sprite2D::Sprite2D() = default;
Sprite2D::~Sprite2D() = default;

// The order matters: _obj must be set and the UiNode present before CreateGraph, which adds its
// graphic through gameobject() and sets the pivot through node(). The size and position refreshes
// come last, when all the components they write to exist.
void Sprite2D::Init(std::unique_ptr<Sprite2D> self) {
  RegisterSpriteFields();
  engine::GameObject* obj = engine::GameObject::Create("");
  _obj = obj;
  engine::UiNode* n = obj->AddComponent<engine::UiNode>();
  n->pivot = engine::Vec2(0, 1);  // top-left
  CreateGraph();
  // From here the component holds the wrapper, and Of uses it to get from a game object back to
  // its sprite.
  obj->AddComponent<SpriteSc>()->sprite_ = std::move(self);
  FreshSpriteWidthHeight();
  FreshSpritePos();
}

// Null for a null object and for one that was not built as a sprite, which FreshChildrenPos relies
// on when it walks mixed subtrees.
Sprite2D* Sprite2D::Of(const engine::GameObject* obj) {
  SpriteSc* sc = obj ? obj->GetComponent<SpriteSc>() : nullptr;
  return sc ? sc->spriteClass() : nullptr;
}

Sprite2D* Sprite2D::parent() const { return _parent.Get(); }
engine::UiNode* Sprite2D::node() const {
  engine::GameObject* g = _obj.Get();
  return g ? g->GetComponent<engine::UiNode>() : nullptr;
}
engine::UiGraphic* Sprite2D::graph() const { return _graph.Get(); }

void Sprite2D::x(float v) {
  _x = v;
  FreshSpritePos();
}
void Sprite2D::y(float v) {
  _y = v;
  FreshSpritePos();
}
// Stores both coordinates before refreshing, so the node is placed once and not at a half-updated
// position.
void Sprite2D::pos(float x, float y) {
  _x = x;
  _y = y;
  FreshSpritePos();
}

void Sprite2D::width(float v) {
  _width = v;
  FreshSpriteWidthHeight();
  // Child positions are computed from this node's pixel size, so they are out of date as soon as
  // the size changes.
  FreshChildrenPos(gameobject());
}
void Sprite2D::height(float v) {
  _height = v;
  FreshSpriteWidthHeight();
  FreshChildrenPos(gameobject());
}

// The pivot is a fraction of the size counted from the top-left corner, while the node counts y
// from the bottom. So pivot(0.5, 0.25) is stored in the node as (0.5, 0.75), and pivot(0, 0) as
// (0, 1).
void Sprite2D::pivot(float x, float y) {
  pivotX_ = x;
  pivotY_ = y;
  if (engine::UiNode* n = node()) n->pivot = engine::Vec2(x, 1 - y);
}
void Sprite2D::pivotX(float v) { pivot(v, pivotY_); }
void Sprite2D::pivotY(float v) { pivot(pivotX_, v); }

void Sprite2D::scaleX(float v) { Scale(v, _scaleY); }
void Sprite2D::scaleY(float v) { Scale(_scaleX, v); }
// Both axes go through here because the node takes them as one vector; scaleX and scaleY pass the
// remembered value of the other axis.
void Sprite2D::Scale(float x, float y) {
  _scaleX = x;
  _scaleY = y;
  if (engine::UiNode* n = node()) n->scale = engine::Vec2(x, y);
}

float Sprite2D::rotation() const {
  engine::UiNode* n = node();
  return n ? n->rotation : 0;
}
void Sprite2D::rotation(float degrees) {
  if (engine::UiNode* n = node()) n->rotation = degrees;
}

bool Sprite2D::visible() const {
  engine::GameObject* g = gameobject();
  return g && g->activeSelf();
}
void Sprite2D::visible(bool v) {
  if (engine::GameObject* g = gameobject()) g->SetActive(v);
}

std::string Sprite2D::color() const {
  engine::UiGraphic* g = graph();
  return g ? HexOf(g->color) : "000000";
}
void Sprite2D::color(const std::string& html) {
  if (engine::UiGraphic* g = graph()) g->color = ColorOrBlack(html);
}
float Sprite2D::alpha() const {
  engine::UiGraphic* g = graph();
  return g ? g->alpha : 0;
}
void Sprite2D::alpha(float a) {
  if (engine::UiGraphic* g = graph()) g->alpha = a;
}

// CreateGraph starts images and texts with hit testing off, so they take no pointer input until
// this is called, directly or through on, AddClickFun or AddSlideCom.
void Sprite2D::mouseEnable(bool on) {
  _mouseEnable = on;
  if (engine::UiGraphic* g = graph()) g->hitTest = on;
}

// Left-upper corner in the same coordinates as x and y. With x 100, width 40 and pivotX 0.5 the
// left edge is at 80. Scale and rotation play no part, here or in rdPos and cetPos.
engine::Vec2 Sprite2D::luPos() const { return {_x - width() * pivotX_, _y - height() * pivotY_}; }
engine::Vec2 Sprite2D::rdPos() const { return luPos() + engine::Vec2(width(), height()); }
engine::Vec2 Sprite2D::cetPos() const { return luPos() + engine::Vec2(width(), height()) * 0.5f; }

// Goes from the node's pivot on the canvas to screen coordinates and then to stage coordinates; a
// sprite without a node reports (0, 0).
engine::Vec2 Sprite2D::globalPos() const {
  engine::UiNode* n = node();
  if (!n) return {0, 0};
  return Stage::ScreenToStage(engine::Canvas::CanvasToScreen(n->CanvasPivot()));
}
engine::Vec2 Sprite2D::globalLuPos() const {
  return globalPos() - engine::Vec2(width() * pivotX_, height() * pivotY_);
}
engine::Vec2 Sprite2D::globalRdPos() const { return globalLuPos() + engine::Vec2(width(), height()); }
engine::Vec2 Sprite2D::globalCetPos() const { return globalLuPos() + engine::Vec2(width(), height()) * 0.5f; }

void Sprite2D::AddChild(Sprite2D* sp) {
  engine::GameObject* mine = gameobject();
  engine::GameObject* theirs = sp ? sp->gameobject() : nullptr;
  if (!mine || !theirs) return;
  // A node cannot hold itself or one of its ancestors.
  if (mine->transform().IsChildOf(&theirs->transform())) {
    engine::Log("sprite: AddChild would put a node inside itself; ignored");
    return;
  }
  // The scene parent and _parent must both be set before pos below, because FreshSpritePos uses
  // the parent's corner only when the two agree. The child loses its earlier scale, rotation and
  // position and lands on the parent's top-left corner.
  theirs->transform().SetParent(&mine->transform(), false);
  sp->_parent = this;
  sp->Scale(1, 1);
  sp->rotation(0);
  sp->pos(0, 0);
}

void Sprite2D::EnsureButton() {
  engine::GameObject* g = gameobject();
  if (g && _btn.Empty()) _btn = g->AddComponent<engine::UiButton>();
}

// Keeps one callback per event type. The first one stays: a later call for the same type is
// ignored until off removes it. Hit testing is switched on even when the callback is then ignored.
void Sprite2D::on(Event eventType, EventFun call) {
  engine::GameObject* g = gameobject();
  if (!g || !call) return;
  mouseEnable(true);
  if (_trigger.Empty()) {
    EnsureButton();
    _trigger = g->AddComponent<engine::UiPointerHandlers>();
  }
  if (eventDic.count(eventType)) return;
  eventDic[eventType] = call;
  engine::UiHandler h = call;
  // Only the pointer handler gets the version with the button sound; eventDic keeps the plain
  // callback.
  if (eventType == Event::click)
    h = [call] {
      SoundMgr::PlayBtnClickSound();
      call();
    };
  _trigger->Set(KindOf(eventType), std::move(h));
}

// Removes the callback so that on can register the type again. Hit testing, the button and the
// handler component stay in place.
void Sprite2D::off(Event eventType) {
  engine::UiPointerHandlers* t = _trigger.Get();
  if (!t || !eventDic.count(eventType)) return;
  t->Clear(KindOf(eventType));
  eventDic.erase(eventType);
}

// Holds a single listener, apart from the callbacks set with on: a new function replaces the
// previous one and an empty function just removes it. A clickFunListener_ of 0 means none is
// installed. This path does not play the button sound.
void Sprite2D::AddClickFun(EventFun onClickFun) {
  EnsureButton();
  mouseEnable(true);
  engine::UiButton* b = _btn.Get();
  if (!b) return;
  if (clickFunListener_) b->RemoveListener(clickFunListener_);
  clickFunListener_ = onClickFun ? b->AddListener(std::move(onClickFun)) : 0;
}

// Makes this node a vertical scroll view, with panel as the viewport and content as the part that
// moves. An existing scroll view or mask is reused, so a repeated call only points the view at the
// new nodes. Returns null, with nothing changed, when either node or this one has no object.
engine::UiScrollView* Sprite2D::AddSlideCom(Image2D* panel, Image2D* content) {
  engine::GameObject* g = gameobject();
  if (!g || !panel || !content || !panel->gameobject() || !content->gameobject()) return nullptr;
  engine::UiScrollView* s = g->GetComponent<engine::UiScrollView>();
  if (!s) s = g->AddComponent<engine::UiScrollView>();
  s->vertical = true;
  s->horizontal = false;
  s->viewport = panel->node();
  s->content = content->node();
  if (!panel->gameobject()->GetComponent<engine::UiMask>()) panel->gameobject()->AddComponent<engine::UiMask>();
  mouseEnable(true);
  return s;
}

void Sprite2D::Destroy() {
  if (engine::GameObject* g = gameobject()) engine::Destroy(g);
}

engine::Vec2 Sprite2D::PixelSize() const {
  // size x ratio; the width-over-aspect form gives the same for non-zero sizes and no
  // division by zero for empty ones.
  return engine::Vec2(width(), height()) * Stage::designRatio;
}

void Sprite2D::FreshSpriteWidthHeight() {
  if (engine::UiNode* n = node()) n->size = PixelSize();
}

void Sprite2D::FreshSpritePos() {
  engine::UiNode* n = node();
  if (!n) return;
  float r = Stage::designRatio;
  // The recorded parent counts only while it is also the parent in the scene; otherwise the node
  // is placed against the screen.
  if (Sprite2D* p = parent(); p && p->gameobject() == (gameobject()->parent())) {
    engine::Vec2 ps = p->PixelSize();
    // The parent's top-left corner measured from its pivot, with y up. A parent of 100 by 40
    // pixels with pivot (0.5, 0.5) gives (-50, 20); at ratio 1 a child at x 10, y 5 then gets
    // (-40, 15).
    engine::Vec2 corner(-p->pivotX_ * ps.x, ps.y - (1 - p->pivotY_) * ps.y);
    n->localPosition = corner + engine::Vec2(_x * r, -_y * r);
  } else {
    // Measured from the screen's bottom-left corner; the canvas origin is the screen centre.
    n->localPosition = engine::Vec2(_x * r, (Stage::designHeight - _y) * r) -
                       engine::Vec2(Stage::screenWidth, Stage::screenHeight) * 0.5f;
  }
}

// Also walks through objects that are not sprites, so sprites below them are refreshed too.
void Sprite2D::FreshChildrenPos(engine::GameObject* prObj) {
  if (!prObj) return;
  for (engine::Transform* ch : prObj->transform().children()) {
    engine::GameObject* g = ch->gameObject();
    if (Sprite2D* sp = Of(g)) sp->FreshSpritePos();
    FreshChildrenPos(g);
  }
}

// The old size is read first because width(w) overwrites it. A 200 by 100 node set to width 50 has
// the ratio 2 and gets height 25.
void Sprite2D::RatioSetWidth(float w, bool middlePivot) {
  float oldW = _width, oldH = _height;
  width(w);
  // An empty node has no aspect ratio to keep.
  if (oldW != 0 && oldH != 0) height(w / (oldW / oldH));
  if (middlePivot) MiddlePivot();
}

void Sprite2D::RatioSetHeight(float h, bool middlePivot) {
  float oldW = _width, oldH = _height;
  height(h);
  // Only the old height is a divisor here, so a zero width needs no check: it simply stays zero. A
  // 200 by 100 node set to height 50 gets width 100.
  if (oldH != 0) width(oldW / oldH * h);
  if (middlePivot) MiddlePivot();
}

// ---- Image2D

Image2D* Image2D::Create() { return Make<Image2D>(); }

void Image2D::CreateGraph() {
  engine::UiImage* img = gameobject()->AddComponent<engine::UiImage>();
  // Invisible until loadImage finds a picture and sets alpha to 1.
  img->alpha = 0;
  img->hitTest = false;
  _graph = img;
  _mouseEnable = false;
  pivot(0, 0);
}

engine::UiImage* Image2D::imgCom() const { return dynamic_cast<engine::UiImage*>(graph()); }

// The first picture gives the node its native size, one picture pixel to one design unit, and
// overrides any size set before. Later pictures keep the current size. Each successful load sets
// alpha back to 1.
void Image2D::loadImage(const std::string& imageName) {
  engine::UiImage* img = imgCom();
  if (!img) return;
  std::string name = Stage::basePath + imageName;
  std::optional<engine::Vec2> size = engine::PictureCatalog::NativeSize(name);
  if (!size) return;  // logged by the catalogue; the node stays as it was
  bool first = img->picture.empty();
  img->picture = name;
  img->nativeSize = *size;
  if (first) {
    _width = size->x;
    _height = size->y;
  }
  img->alpha = 1;
  FreshSpritePos();
  FreshSpriteWidthHeight();
  // Must follow the size update, since the children are placed from the new size.
  FreshChildrenPos(gameobject());
}

// ---- RawImage2D

RawImage2D* RawImage2D::Create() { return Make<RawImage2D>(); }

void RawImage2D::CreateGraph() {
  engine::UiRawImage* img = gameobject()->AddComponent<engine::UiRawImage>();
  img->alpha = 1;
  img->hitTest = false;
  _graph = img;
  _mouseEnable = false;
  pivot(0, 0);
}

engine::UiRawImage* RawImage2D::imgCom() const { return dynamic_cast<engine::UiRawImage*>(graph()); }

// Unlike loadImage, this leaves size and alpha alone, so the caller sets the size.
void RawImage2D::SetTexture(std::shared_ptr<engine::UiTexture> tex) {
  if (engine::UiRawImage* img = imgCom()) img->texture = std::move(tex);
}

// ---- Text2D

Text2D* Text2D::Create() { return Make<Text2D>(); }

void Text2D::CreateGraph() {
  engine::UiText* t = gameobject()->AddComponent<engine::UiText>();
  t->hitTest = false;
  t->SetFont(Stage::BaseFont());
  // The default size is 14 design units, cut to whole pixels: at ratio 0.75 that is 10.5, stored
  // as 10.
  t->SetFontSize(static_cast<int>(Stage::designRatio * 14));
  _graph = t;
  _mouseEnable = false;
  pivot(0, 0);
}

engine::UiText* Text2D::txtCom() const { return dynamic_cast<engine::UiText*>(graph()); }

std::string Text2D::text() const {
  engine::UiText* t = txtCom();
  return t ? t->text() : "";
}
void Text2D::text(const std::string& s) {
  if (engine::UiText* t = txtCom()) t->SetText(s);
  FreshSpriteWidthHeight();
}

int32_t Text2D::fontSize() const {
  engine::UiText* t = txtCom();
  return t && Stage::designRatio > 0 ? static_cast<int32_t>(t->fontSize() / Stage::designRatio) : 0;
}
void Text2D::fontSize(int32_t v) {
  if (engine::UiText* t = txtCom()) t->SetFontSize(static_cast<int>(Stage::designRatio * v));
  FreshSpriteWidthHeight();
}

std::shared_ptr<engine::Font> Text2D::font() const {
  engine::UiText* t = txtCom();
  return t ? t->font() : nullptr;
}
void Text2D::font(std::shared_ptr<engine::Font> f) {
  if (engine::UiText* t = txtCom()) t->SetFont(std::move(f));
  FreshSpriteWidthHeight();
}

bool Text2D::isBold() const {
  engine::UiText* t = txtCom();
  return t && t->bold();
}
void Text2D::isBold(bool b) {
  if (engine::UiText* t = txtCom()) t->SetBold(b);
  FreshSpriteWidthHeight();
}

// Measured from the text itself and converted back to design units; the stored _width is not used.
float Text2D::width() const {
  engine::UiText* t = txtCom();
  return t && Stage::designRatio > 0 ? t->preferredWidth() / Stage::designRatio : 0;
}
float Text2D::height() const {
  engine::UiText* t = txtCom();
  return t && Stage::designRatio > 0 ? t->preferredHeight() / Stage::designRatio : 0;
}

void Text2D::maxWidth(float v) {
  maxWidth_ = v;
  FreshSpriteWidthHeight();
}
void Text2D::maxHeight(float v) {
  maxHeight_ = v;
  FreshSpriteWidthHeight();
}

// A negative maximum leaves that axis to fit the text; zero or more fixes it, so a maxWidth of 200
// at ratio 0.5 gives a node 100 pixels wide. The size and fit flags are set before layout() so
// that it works with the new limits.
void Text2D::FreshSpriteWidthHeight() {
  engine::UiText* t = txtCom();
  engine::UiNode* n = node();
  if (!t || !n) return;
  if (maxWidth_ >= 0) n->size.x = maxWidth_ * Stage::designRatio;
  if (maxHeight_ >= 0) n->size.y = maxHeight_ * Stage::designRatio;
  t->SetFitWidth(maxWidth_ < 0);
  t->SetFitHeight(maxHeight_ < 0);
  t->layout();
}

// Any value other than zero turns the outline on, and zero turns it off. The y distance is
// negated.
void Text2D::stroke(int32_t v) {
  _stroke = v;
  engine::UiText* t = txtCom();
  if (!t) return;
  _outLineSc = v != 0;
  t->outline = _outLineSc;
  t->outlineDistance = engine::Vec2(static_cast<float>(v), static_cast<float>(-v));
}

std::string Text2D::strokeColor() const {
  engine::UiText* t = txtCom();
  return t && _outLineSc ? HexOf(t->outlineColor) : "";
}
void Text2D::strokeColor(const std::string& html) {
  engine::UiText* t = txtCom();
  // Has no effect without an outline, so stroke must be called with a non-zero value first.
  if (!t || !_outLineSc) return;
  t->outlineColor = ColorOrBlack(html);
}

int32_t Text2D::alignment() const {
  engine::UiText* t = txtCom();
  return t ? static_cast<int32_t>(t->alignment()) : 0;
}
void Text2D::alignment(int32_t anchor) {
  engine::UiText* t = txtCom();
  // Accepts the nine values 0 to 8; anything else leaves the alignment unchanged, so the cast
  // below stays in that range.
  if (!t || anchor < 0 || anchor > 8) return;
  t->SetAlignment(static_cast<engine::TextAnchor>(anchor));
}

float Text2D::lineSpacing() const {
  engine::UiText* t = txtCom();
  return t ? t->lineSpacing() : 1;
}
void Text2D::lineSpacing(float v) {
  if (engine::UiText* t = txtCom()) t->SetLineSpacing(v);
  FreshSpriteWidthHeight();
}

// Both strings go in exactly as given, so color must already be in the form the tag expects, and
// tags inside str are kept.
std::string Text2D::GetColorStr(const std::string& color, const std::string& str) {
  return "<color=" + color + ">" + str + "</color>";
}

}  // namespace pexa
