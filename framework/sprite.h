#pragma once
// The 2D nodes every screen is built from. A node wraps one scene object on the interface
// canvas and one drawable; it keeps its geometry in design units (origin at its parent's
// top-left corner, y down) and places its canvas node in device pixels itself. The node is
// owned by its scene object (through SpriteSc) and freed with it: keep engine::Ref<...> to
// a node across calls, never a raw pointer.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace engine {
class Font;
class UiGraphic;
class UiImage;
class UiRawImage;
class UiText;
class UiNode;
class UiButton;
class UiPointerHandlers;
class UiScrollView;
struct UiTexture;
}  // namespace engine

namespace pexa {

class Sprite2D;
class Image2D;

// Pointer events a node can handle. Any other value stands for the pointer entering.
enum class Event : int32_t { click = 1, mouseDown = 2, mouseMove = 3, mouseUp = 4, mouseOut = 5 };

using EventFun = std::function<void()>;

// Ties a scene object back to its node; owns the node. Timers bound to the object end with it.
class SpriteSc : public engine::Component {
 public:
  Sprite2D* spriteClass() const { return sprite_.get(); }
  void OnDestroy() override;
  const char* TypeName() const override { return "SpriteSc"; }

 private:
  friend class Sprite2D;
  std::unique_ptr<Sprite2D> sprite_;
};

// Base of every screen component: `pr` is the full-stage node it sits on.
class ScBase2D : public engine::Component {
 public:
  Image2D* pr() const;
  void SetPr(Image2D* node);

  // A sub-screen on a new full-stage node under this screen's `pr`.
  template <class T>
  T* AddChCom();

  const char* TypeName() const override { return "ScBase2D"; }

 protected:
  engine::Ref<Image2D> _pr;

 private:
  // A new full-stage node under `pr`; null when `pr` is gone.
  Image2D* CreateChildRoot();
};

class Sprite2D : public engine::Object {
 public:
  ~Sprite2D() override;
  Sprite2D(const Sprite2D&) = delete;
  Sprite2D& operator=(const Sprite2D&) = delete;

  engine::GameObject* gameobject() const { return _obj.Get(); }
  Sprite2D* parent() const;
  engine::UiNode* node() const;
  engine::UiGraphic* graph() const;

  // Position of the pivot point in the parent's coordinates.
  float x() const { return _x; }
  void x(float v);
  float y() const { return _y; }
  void y(float v);
  void pos(float x, float y);
  engine::Vec2 posVec() const { return {_x, _y}; }
  void posVec(const engine::Vec2& v) { pos(v.x, v.y); }

  virtual float width() const { return _width; }
  virtual void width(float v);
  virtual float height() const { return _height; }
  virtual void height(float v);

  void pivot(float x, float y);
  float pivotX() const { return pivotX_; }
  void pivotX(float v);
  float pivotY() const { return pivotY_; }
  void pivotY(float v);
  void MiddlePivot() { pivot(0.5f, 0.5f); }

  float scaleX() const { return _scaleX; }
  void scaleX(float v);
  float scaleY() const { return _scaleY; }
  void scaleY(float v);
  void Scale(float x, float y);
  engine::Vec2 scaleVec() const { return {_scaleX, _scaleY}; }
  void scaleVec(const engine::Vec2& v) { Scale(v.x, v.y); }

  float rotation() const;
  void rotation(float degrees);

  bool visible() const;
  void visible(bool v);

  // Six upper-case hex digits without "#".
  std::string color() const;
  // An HTML colour text ("#RRGGBB"); keeps the alpha; unparsable gives black.
  void color(const std::string& html);
  float alpha() const;
  void alpha(float a);

  bool mouseEnable() const { return _mouseEnable; }
  void mouseEnable(bool on);

  // Corners in the parent's coordinates.
  engine::Vec2 luPos() const;
  engine::Vec2 rdPos() const;
  engine::Vec2 cetPos() const;
  // In stage coordinates, from where the node is actually drawn.
  float globalX() const { return globalPos().x; }
  float globalY() const { return globalPos().y; }
  engine::Vec2 globalPos() const;
  engine::Vec2 globalLuPos() const;
  engine::Vec2 globalRdPos() const;
  engine::Vec2 globalCetPos() const;

  // Makes `sp` a child: position (0, 0), scale 1, rotation 0.
  void AddChild(Sprite2D* sp);

  // One handler per kind; a second `on` for the same kind is ignored. Clicks play the
  // button sound first.
  void on(Event eventType, EventFun call);
  void off(Event eventType);
  // The other click path: replaces earlier AddClickFun handlers; no button sound.
  void AddClickFun(EventFun onClickFun);
  // Makes this node a vertical scroll view: `panel` clips, `content` moves.
  engine::UiScrollView* AddSlideCom(Image2D* panel, Image2D* content);

  void Destroy();

  void FreshSpritePos();
  virtual void FreshSpriteWidthHeight();
  void FreshChildrenPos(engine::GameObject* prObj);

  template <class T>
  T* AddComponent();

  void RatioSetWidth(float width, bool middlePivot);
  void RatioSetHeight(float height, bool middlePivot);

  // The node of a scene object, or null.
  static Sprite2D* Of(const engine::GameObject* obj);

 protected:
  Sprite2D();
  // Creates the scene object, the canvas node and the SpriteSc that owns `self`.
  template <class T>
  static T* Make() {
    T* raw = new T();
    raw->Init(std::unique_ptr<Sprite2D>(raw));
    return raw;
  }
  virtual void CreateGraph() = 0;
  // Pixel size of this node.
  engine::Vec2 PixelSize() const;

  engine::Ref<engine::UiGraphic> _graph;
  engine::Ref<engine::GameObject> _obj;
  engine::Ref<Sprite2D> _parent;
  engine::Ref<engine::UiButton> _btn;
  engine::Ref<engine::UiPointerHandlers> _trigger;
  bool _mouseEnable = true;
  float _x = 0, _y = 0;
  float _width = 0, _height = 0;
  float _scaleX = 1, _scaleY = 1;
  std::map<Event, EventFun> eventDic;
  float pivotX_ = 0, pivotY_ = 0;

 private:
  void Init(std::unique_ptr<Sprite2D> self);
  void EnsureButton();
  int clickFunListener_ = 0;
};

class Image2D : public Sprite2D {
 public:
  static Image2D* Create();
  // Loads Stage::basePath + name. The first picture sets the node's size to its native
  // size; later ones are drawn in the size the node already has.
  void loadImage(const std::string& imageName);
  engine::UiImage* imgCom() const;

 protected:
  friend class Sprite2D;
  Image2D() = default;
  void CreateGraph() override;
};

class RawImage2D : public Sprite2D {
 public:
  static RawImage2D* Create();
  void SetTexture(std::shared_ptr<engine::UiTexture> tex);
  engine::UiRawImage* imgCom() const;

 protected:
  friend class Sprite2D;
  RawImage2D() = default;
  void CreateGraph() override;
};

class Text2D : public Sprite2D {
 public:
  static Text2D* Create();

  std::string text() const;
  void text(const std::string& t);
  // Design units: written as pixels = designRatio * value (truncated), read back as
  // pixels / designRatio (truncated).
  int32_t fontSize() const;
  void fontSize(int32_t v);
  std::shared_ptr<engine::Font> font() const;
  void font(std::shared_ptr<engine::Font> f);
  bool isBold() const;
  void isBold(bool b);

  // The preferred size of the text, in design units.
  float width() const override;
  void width(float) override {}
  float height() const override;
  void height(float) override {}
  // Fixes the box width (the text wraps) or height, in design units.
  void maxWidth(float v);
  void maxHeight(float v);

  int32_t stroke() const { return _stroke; }
  void stroke(int32_t v);
  // Six hex digits, or empty while there is no outline.
  std::string strokeColor() const;
  void strokeColor(const std::string& html);

  int32_t alignment() const;
  void alignment(int32_t anchor);  // 0..8, upper-left to lower-right
  float lineSpacing() const;
  void lineSpacing(float v);

  static std::string GetColorStr(const std::string& color, const std::string& str);

  engine::UiText* txtCom() const;
  void FreshSpriteWidthHeight() override;

 protected:
  friend class Sprite2D;
  Text2D() = default;
  void CreateGraph() override;

  int32_t _stroke = 0;
  bool _outLineSc = false;  // the outline is on
  float maxWidth_ = -1, maxHeight_ = -1;
};

// Registers the tweenable members of Sprite2D with the field registry (idempotent).
void RegisterSpriteFields();

template <class T>
T* ScBase2D::AddChCom() {
  Image2D* root = CreateChildRoot();
  if (!root) return nullptr;
  return root->template AddComponent<T>();
}

template <class T>
T* Sprite2D::AddComponent() {
  static_assert(std::is_base_of_v<ScBase2D, T>, "screens derive from ScBase2D");
  engine::GameObject* obj = gameobject();
  if (!obj) return nullptr;
  T* c = obj->AddComponent<T>();
  c->SetPr(dynamic_cast<Image2D*>(this));
  return c;
}

}  // namespace pexa
