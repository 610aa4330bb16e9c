/*
 * Builds and refreshes the nodes that screens are made of. The builders share one path: create the
 * node, load or style it, attach it to the parent, then Place it; the button builders go through
 * Img and add a handler. Picture names are resolved by PicturePath against the shared
 * Stage::basePath, which LoadAsIs empties for the length of one load. The Set calls compare with
 * the node's present state before writing, so they can run every frame.
 */
#include "game/screens/screen_kit.h"

#include <cmath>
#include <utility>

#include "engine/ui/ui_graphic.h"
#include "framework/stage.h"
#include "game/screens/scroll_watch.h"

namespace game {

At StageCentre() { return Centre(pexa::Stage::width() / 2, pexa::Stage::height() / 2); }

At CentreOf(const pexa::Sprite2D* parent) {
  // Without a parent the stage's centre stands in, so the result is usable either way.
  if (!parent) return StageCentre();
  return Centre(parent->width() / 2, parent->height() / 2);
}

// ---- text styles

TextStyle TextStyle::Size(int32_t v) const {
  // Each adjuster changes a copy, so calls chain and the style they start from stays as it was.
  TextStyle s = *this;
  s.size = v;
  return s;
}
TextStyle TextStyle::Color(std::string v) const {
  TextStyle s = *this;
  s.color = std::move(v);
  return s;
}
TextStyle TextStyle::Bold(bool v) const {
  TextStyle s = *this;
  s.bold = v;
  return s;
}
TextStyle TextStyle::Outline(int32_t width, std::string colour) const {
  TextStyle s = *this;
  s.stroke = width;
  s.strokeColor = std::move(colour);
  return s;
}
TextStyle TextStyle::Spacing(float v) const {
  TextStyle s = *this;
  s.lineSpacing = v;
  return s;
}
TextStyle TextStyle::Wrap(float width) const {
  TextStyle s = *this;
  s.maxWidth = width;
  return s;
}

TextStyle TextStyle::Number() { return TextStyle{}.Size(30); }
TextStyle TextStyle::NumberBold() { return Number().Bold(); }
TextStyle TextStyle::Amount() { return Outlined(25); }
// The chain starts from the defaults: size 28 becomes 50, the outline goes from 0 to 2, then bold
// is switched on, and the white colour is left alone.
TextStyle TextStyle::Heading() { return Outlined(50).Bold(); }
TextStyle TextStyle::Outlined(int32_t size) { return TextStyle{}.Size(size).Outline(2); }
TextStyle TextStyle::PanelTitle() { return TextStyle{}.Size(40).Color("#7A4A1E"); }
TextStyle TextStyle::PanelBody() { return TextStyle{}.Size(32).Color("#7A4A1E"); }
TextStyle TextStyle::Label() { return TextStyle{}.Size(32); }
TextStyle TextStyle::Tip() { return TextStyle{}.Size(30).Color("#FF0000").Bold(); }
TextStyle TextStyle::Notice() { return TextStyle{}.Size(20).Spacing(1.5f); }

// ---- placement

pexa::Sprite2D* Place(pexa::Sprite2D* node, At at) {
  if (!node) return nullptr;
  // The pivot decides which point of the node lands on x, y: Bottom(100, 50) puts the middle of
  // its lower edge there.
  node->pivot(at.px, at.py);
  node->pos(at.x, at.y);
  return node;
}

void StretchNode(pexa::Sprite2D* node, bool height) {
  if (!node) return;
  node->width(pexa::Stage::width());
  // StretchWidth stops here, keeping the node's height, pivot and position.
  if (!height) return;
  node->height(pexa::Stage::height());
  node->pivot(0, 0);
  node->pos(0, 0);
}

// ---- builders

std::string PicturePath(std::string_view path) {
  // With basePath "chestView/", "shine" becomes "chestView/shine", while "mainView/mask" is
  // returned unchanged.
  if (path.find('/') != std::string_view::npos) return std::string(path);
  return pexa::Stage::basePath + std::string(path);
}

namespace {

// Loads an asset name whatever the current folder is, leaving the folder as it was.
void LoadAsIs(pexa::Image2D* img, const std::string& asset) {
  // The asset name already carries its folder, so basePath must be empty during the load or the
  // folder could be applied twice. It is shared by all screens, hence the restore afterwards. A
  // moved-from string has no promised content, so it is cleared explicitly.
  std::string saved = std::move(pexa::Stage::basePath);
  pexa::Stage::basePath.clear();
  img->loadImage(asset);
  pexa::Stage::basePath = std::move(saved);
}

}  // namespace

pexa::Image2D* Img(pexa::Sprite2D* parent, std::string_view path, At at, std::string_view name) {
  pexa::Image2D* img = pexa::Image2D::Create();
  if (!img) return nullptr;
  img->gameobject()->SetName(std::string(name.empty() ? path : name));
  // The folder is resolved here, once; the scene object keeps the path as the caller wrote it.
  LoadAsIs(img, PicturePath(path));
  if (parent) parent->AddChild(img);
  Place(img, at);
  return img;
}

void Apply(pexa::Text2D* t, const TextStyle& style) {
  if (!t) return;
  t->fontSize(style.size);
  t->color(style.color);
  t->isBold(style.bold);
  t->stroke(style.stroke);
  // A style without an outline leaves the node's earlier outline colour in place.
  if (style.stroke) t->strokeColor(style.strokeColor);
  t->alignment(style.alignment);
  t->lineSpacing(style.lineSpacing);
  // Zero means no width is written, so applying such a style to a node that already wraps does not
  // undo its wrapping.
  if (style.maxWidth > 0) t->maxWidth(style.maxWidth);
}

pexa::Text2D* Txt(pexa::Sprite2D* parent, const TextStyle& style, std::string_view text, At at) {
  pexa::Text2D* t = pexa::Text2D::Create();
  if (!t) return nullptr;
  if (parent) parent->AddChild(t);
  Apply(t, style);
  t->text(std::string(text));
  Place(t, at);
  return t;
}

pexa::Image2D* Btn(pexa::Sprite2D* parent, std::string_view path, At at, pexa::EventFun onClick,
                   std::string_view name) {
  pexa::Image2D* b = Img(parent, path, at, name);
  // An empty handler registers nothing, which leaves a plain picture.
  if (b && onClick) b->on(pexa::Event::click, std::move(onClick));
  return b;
}

pexa::Image2D* QuietBtn(pexa::Sprite2D* parent, std::string_view path, At at, pexa::EventFun onClick,
                        std::string_view name) {
  pexa::Image2D* b = Img(parent, path, at, name);
  if (b && onClick) b->AddClickFun(std::move(onClick));
  return b;
}

pexa::Image2D* LabelBtn(pexa::Sprite2D* parent, std::string_view path, At at, std::string_view label,
                        const TextStyle& style, pexa::EventFun onClick) {
  pexa::Image2D* b = Btn(parent, path, at, std::move(onClick));
  // The label is a child of the button and moves with it. CentreOf reads the button's size, so the
  // picture has to exist first: 200 x 80 puts the label at 100, 40.
  if (b) Txt(b, style, label, CentreOf(b));
  return b;
}

// ---- scroll areas

namespace {

pexa::Image2D* Blank(pexa::Sprite2D* parent, std::string_view name) {
  pexa::Image2D* node = pexa::Image2D::Create();
  parent->AddChild(node);
  if (node->gameobject()) node->gameobject()->SetName(std::string(name));
  return node;
}

}  // namespace

ScrollArea ScrollZone(pexa::Sprite2D* parent, float top, float w, float h, std::string_view clipName,
                      std::string_view zoneName) {
  pexa::Image2D* clip = Blank(parent, clipName);
  clip->pos(0, top);
  clip->width(w);
  clip->height(h);
  pexa::Image2D* zone = Blank(clip, zoneName);
  // Only the width is set; the caller gives the zone its height once the content is built, before
  // calling Slide.
  zone->width(w);
  return {clip, zone};
}

void ScrollArea::Slide() const {
  if (clip && zone) clip->AddSlideCom(clip, zone);
}

ScrollWatch* ScrollArea::Watch(std::function<void(float top, float bottom)> onView) const {
  // The watch sits on the clip's own object and so shares its lifetime. A missing clip or object
  // gives null, which callers must expect.
  engine::GameObject* g = clip ? clip->gameobject() : nullptr;
  ScrollWatch* watch = g ? g->AddComponent<ScrollWatch>() : nullptr;
  if (!watch) return nullptr;
  watch->viewport = clip;
  watch->content = zone;
  watch->onView = std::move(onView);
  return watch;
}

// ---- refreshing

void SetText(pexa::Text2D* t, std::string_view value) {
  // Comparing first matters because a write may lay the text out again.
  if (t && t->text() != value) t->text(std::string(value));
}

void SetPicture(pexa::Image2D* img, std::string_view path) {
  if (!img) return;
  std::string asset = PicturePath(path);
  // The comparison uses the resolved name, so the same bare name under another basePath counts as
  // a new picture. With no image component there is nothing to compare, and the picture is loaded.
  engine::UiImage* com = img->imgCom();
  if (com && com->picture == asset) return;
  LoadAsIs(img, asset);
}

void SetShown(pexa::Sprite2D* node, bool shown) {
  if (node && node->visible() != shown) node->visible(shown);
}

void SetScaleX(pexa::Sprite2D* node, float scale) {
  // The comparison is exact, so even a tiny change of scale is written.
  if (node && node->scaleX() != scale) node->scaleX(scale);
}

void SetClickable(pexa::Sprite2D* node, bool on) {
  if (node && node->mouseEnable() != on) node->mouseEnable(on);
}

}  // namespace game
