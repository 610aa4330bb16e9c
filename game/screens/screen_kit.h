#pragma once
// The pieces every screen is built from, so that a screen reads like its layout.
//
// How a screen is written:
//
//   class SettingView : public Popup {                 // or Screen for a full-stage screen
//    public:
//     const char* TypeName() const override { return "SettingView"; }
//    protected:
//     void Build(pexa::Image2D& root) override {       // once, when the screen starts
//       CloseOnTap();                                  // a click outside the buttons closes
//       pexa::Image2D* zone = Img(&root, "settingView/zone", StageCentre());
//       engine::Ref<SettingView> self(this);
//       soundBtn_ = Btn(zone, SoundPicture(), {26, 191}, [self] {
//         if (SettingView* v = self.Get()) v->FlipSound();
//       });
//       level_ = Txt(zone, TextStyle::Number(), "", Centre(101, 26));
//     }
//     void Refresh() override {                        // every rendered frame
//       SetText(level_.Get(), std::to_string(storage.playerLevel));  // writes only a change
//     }
//     engine::Ref<pexa::Image2D> soundBtn_;
//     engine::Ref<pexa::Text2D> level_;
//   };
//   Stage::AddViewCom<SettingView>();                  // open; Close() or destroying pr closes
//
// - Positions are design units from the parent's top-left corner, y down. `At` is a pivot and
//   the point it goes to: Centre(x, y) ("centred at"), TopLeft(x, y) (the default, `{x, y}`),
//   BottomRight(x, y), Top(x, y)... Place() re-places a node later.
// - Pictures: "mainView/beginBtn" (a path with a folder) loads from that folder whatever
//   Stage::basePath says; a bare name ("beginBtn") loads from the current folder.
// - Stretch() covers the stage, StretchWidth() spans its width; both return the node.
// - Btn() plays the button sound (Sprite2D::on); QuietBtn() does not (AddClickFun), for the
//   screens that click that way. LabelBtn() writes a text label over a plain picture.
// - Handlers capture engine::Ref<Self>, never `this` (the screen may be gone by then).
//   Timers and tweens of the screen go through pexa::Bind(this) (framework/bound_calls.h):
//     pexa::Bind(this).Tween(tab, dic, 120, EaseFun::linearNone, [](MenuView& m) { m.TabDone(); });
// - Keep nodes as engine::Ref<...>; Set*() calls take null and do nothing then.
#include <functional>
#include <string>
#include <string_view>

#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

// A pivot (fractions of the node's size from its top-left corner) placed at a point.
struct At {
  float x = 0, y = 0;
  float px = 0, py = 0;
};
inline At TopLeft(float x, float y) { return {x, y, 0, 0}; }
inline At Top(float x, float y) { return {x, y, 0.5f, 0}; }
inline At TopRight(float x, float y) { return {x, y, 1, 0}; }
inline At Left(float x, float y) { return {x, y, 0, 0.5f}; }
inline At Centre(float x, float y) { return {x, y, 0.5f, 0.5f}; }
inline At Right(float x, float y) { return {x, y, 1, 0.5f}; }
inline At BottomLeft(float x, float y) { return {x, y, 0, 1}; }
inline At Bottom(float x, float y) { return {x, y, 0.5f, 1}; }
inline At BottomRight(float x, float y) { return {x, y, 1, 1}; }
// Centred on the stage, and centred in a node of that size.
At StageCentre();
At CentreOf(const pexa::Sprite2D* parent);

// A named text look. Presets below; adjust a copy: TextStyle::Number().Size(40).Bold().
struct TextStyle {
  int32_t size = 28;
  std::string color = "#FFFFFF";
  bool bold = false;
  int32_t stroke = 0;  // outline width in device pixels, 0 = none
  std::string strokeColor = "#000000";
  int32_t alignment = 4;  // middle-centre
  float lineSpacing = 1;
  float maxWidth = 0;  // 0: the box follows the text; otherwise the text wraps at this width

  TextStyle Size(int32_t v) const;
  TextStyle Color(std::string v) const;
  TextStyle Bold(bool v = true) const;
  TextStyle Outline(int32_t width, std::string colour = "#000000") const;
  TextStyle Spacing(float v) const;
  TextStyle Wrap(float width) const;

  static TextStyle Number();      // counts in boxes: white, 30
  static TextStyle NumberBold();  // levels on stars: bold, white, 30
  static TextStyle Amount();      // reward amounts: white, 25, outline 2 black
  static TextStyle Heading();     // big titles: bold, white, 50, outline 2 black
  static TextStyle Outlined(int32_t size);  // white, not bold, outline 2 black
  static TextStyle PanelTitle();  // on cream panels: 40, dark brown
  static TextStyle PanelBody();   // on cream panels: 32, dark brown
  static TextStyle Label();       // button labels: white, 32
  static TextStyle Tip();         // floating tips: bold, red, 30
  static TextStyle Notice();      // small print: white, 20, line spacing 1.5
};

// Puts `node` at `at` (sets the pivot, then the position); returns it.
pexa::Sprite2D* Place(pexa::Sprite2D* node, At at);
template <class N>
N* Place(N* node, At at) {
  Place(static_cast<pexa::Sprite2D*>(node), at);
  return node;
}
// Sizes the node to the stage at the parent's top-left corner (pivot 0, 0).
template <class N>
N* Stretch(N* node);
// The stage's width; height and position unchanged.
template <class N>
N* StretchWidth(N* node);

// The picture's asset name: a path with a folder as it stands, a bare name under basePath.
std::string PicturePath(std::string_view path);
// A picture node under `parent` (or parentless with null), placed at `at`. Its scene object
// is named `name`, or the path as given (what dump-ui shows and tests look for).
pexa::Image2D* Img(pexa::Sprite2D* parent, std::string_view path, At at = {}, std::string_view name = {});
// A text node with the style's look, placed at `at`.
pexa::Text2D* Txt(pexa::Sprite2D* parent, const TextStyle& style, std::string_view text, At at = {});
// A picture that clicks with the button sound.
pexa::Image2D* Btn(pexa::Sprite2D* parent, std::string_view path, At at, pexa::EventFun onClick,
                   std::string_view name = {});
// A picture that clicks without sound (AddClickFun).
pexa::Image2D* QuietBtn(pexa::Sprite2D* parent, std::string_view path, At at, pexa::EventFun onClick,
                        std::string_view name = {});
// A picture with a text label centred in it, clicking with the sound.
pexa::Image2D* LabelBtn(pexa::Sprite2D* parent, std::string_view path, At at, std::string_view label,
                        const TextStyle& style, pexa::EventFun onClick);
// Gives an existing text node the style's look (keeps its text and place).
void Apply(pexa::Text2D* text, const TextStyle& style);

// Refreshing: each writes only when the value differs, so calling them every frame is cheap
// and re-lays out nothing that did not change.
void SetText(pexa::Text2D* text, std::string_view value);
void SetPicture(pexa::Image2D* img, std::string_view path);  // the node keeps its size
void SetShown(pexa::Sprite2D* node, bool shown);
void SetScaleX(pexa::Sprite2D* node, float scale);
// Switches hit-testing (a picture that takes clicks only in some states).
void SetClickable(pexa::Sprite2D* node, bool on);

// ---- scroll areas

// The tab pages stop their scroll areas above the menu's tab bar (its selected tab's height).
inline constexpr float kTabBarHeight = 180;

class ScrollWatch;

// A clipping node and the node that scrolls in it. Build the content into `zone` and size it
// first: Slide() makes it scroll, measuring the content as it stands.
struct ScrollArea {
  pexa::Image2D* clip = nullptr;
  pexa::Image2D* zone = nullptr;  // the clip's child, as wide as the clip
  void Slide() const;
  // Reports the zone's span in sight, top and bottom, whenever it moves (long lists build
  // only the tiles near it).
  ScrollWatch* Watch(std::function<void(float top, float bottom)> onView) const;
};
// A scroll area at `top` of `parent`, w x h; the scene objects are named `clipName` and
// `zoneName` (what dump-ui shows).
ScrollArea ScrollZone(pexa::Sprite2D* parent, float top, float w, float h, std::string_view clipName,
                      std::string_view zoneName);

// ---- motions

// The rising tip on top of every screen: up 150 in 500 ms, 1000 ms more, then gone.
pexa::Image2D* ShowTip(std::string_view msg);
// The "shine" picture of `folder` ("chestView/") at `at` of `parent`, turning one degree per
// frame; its node is named "shine".
pexa::Image2D* Shine(pexa::Sprite2D* parent, std::string_view folder, At at);
// Pulses `node` between scale 1 and 1.2, 500 ms each way, until it is destroyed.
void Pulse(pexa::Sprite2D* node);

// ---- inline templates

void StretchNode(pexa::Sprite2D* node, bool height);

template <class N>
N* Stretch(N* node) {
  StretchNode(node, true);
  return node;
}
template <class N>
N* StretchWidth(N* node) {
  StretchNode(node, false);
  return node;
}

}  // namespace game
