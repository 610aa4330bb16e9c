#pragma once
// Canvas nodes. The canvas is in device pixels with its origin at the screen centre and y
// up. A node is a component on a GameObject under the canvas object: its local position is
// relative to its parent node's pivot point, and the GameObject's children, in order, are
// its children in drawing order (later children are drawn over earlier ones). Destroying
// the GameObject destroys the node.
#include <array>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class GameObject;
class UiGraphic;
class Canvas;

// An axis-aligned rectangle, y up.
struct UiRect {
  Vec2 min{0, 0};
  Vec2 max{0, 0};
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(const Vec2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// 2D affine maps as 3x3 matrices acting on (x, y, 1).
using UiMatrix = glm::mat3;
Vec2 UiApply(const UiMatrix& m, const Vec2& p);

class UiNode : public ComponentT<UiNode> {
 public:
  Vec2 localPosition{0, 0};  // pixels, from the parent's pivot point, y up
  Vec2 size{0, 0};           // pixels
  Vec2 pivot{0.5f, 0.5f};    // fraction of the size from the bottom-left corner
  Vec2 scale{1, 1};
  float rotation = 0;        // degrees, counter-clockwise on screen

  // The nearest ancestor node, or null when the parent is the canvas (or nothing).
  UiNode* parentNode() const;
  // The canvas this node is drawn on, or null when it hangs outside every canvas.
  Canvas* canvas() const;
  // The node's drawable (image, texture or text) on the same object, or null.
  UiGraphic* graphic() const;
  // On a canvas, active in the hierarchy and not destroyed: drawn and hit-tested.
  bool IsShown() const;

  // The node's rectangle in its own space: the pivot is at (0, 0).
  UiRect localRect() const;
  // Own space to the parent's space (translate, rotate, scale about the pivot).
  UiMatrix LocalMatrix() const;
  // Own space to canvas space.
  UiMatrix CanvasMatrix() const;
  Vec2 CanvasPivot() const { return UiApply(CanvasMatrix(), Vec2(0, 0)); }
  // Corners in canvas space: bottom-left, bottom-right, top-right, top-left.
  std::array<Vec2, 4> CanvasCorners() const;
  // The axis-aligned box around the corners, in canvas space.
  UiRect CanvasBounds() const;
  // Canvas point to the node's own space; false when the node is degenerate (zero scale).
  bool CanvasToLocal(const Vec2& canvasPoint, Vec2* local) const;
  bool ContainsCanvasPoint(const Vec2& canvasPoint) const;

  const char* TypeName() const override { return "UiNode"; }

 private:
  // What tree walks and matrix products found, redone only when the tree's shape changed
  // (Transform::StructureVersion) or the geometry they came from differs. Copies start empty.
  struct Cache {
    Cache() = default;
    Cache(const Cache&) {}
    Cache& operator=(const Cache&) { return *this; }
    uint64_t structure = 0;  // the version the links below belong to
    UiNode* parent = nullptr;
    Canvas* canvas = nullptr;
    UiGraphic* graphic = nullptr;
    bool haveLocal = false;
    Vec2 position{0, 0}, scale{1, 1};
    float rotation = 0;
    UiMatrix local{1.0f};
    UiMatrix world{1.0f};
    uint64_t stamp = 0;        // moves on whenever `world` is recomputed
    uint64_t parentStamp = 0;  // the parent's stamp `world` was made from
    UiNode* worldParent = nullptr;
  };
  void RefreshLinks() const;
  const UiMatrix& CachedLocal() const;
  const UiMatrix& CachedWorld() const;
  mutable Cache cache_;
};

// Marks the canvas object. Its centre is the screen centre; the first canvas of the scene
// receives the pointer. Adding one registers the UI input system with the engine.
class Canvas : public ComponentT<Canvas> {
 public:
  // The first active canvas of the active scene, or null.
  static Canvas* main();
  // Device pixels from the bottom-left corner to canvas pixels and back.
  static Vec2 ScreenToCanvas(const Vec2& screenPx);
  static Vec2 CanvasToScreen(const Vec2& canvasPx);

  void Awake() override;
  const char* TypeName() const override { return "Canvas"; }
  TrackedType Tracked() const override { return TrackedType::Canvas; }
};

// The toolkit's automatic canvas scaling. The stage removes it: all scaling is done by the
// stage's design ratio.
class CanvasScaler : public ComponentT<CanvasScaler> {
 public:
  float referenceWidth = 750;
  const char* TypeName() const override { return "CanvasScaler"; }
};

// A rectangular mask: descendants are drawn and hit only inside the node's rectangle.
class UiMask : public ComponentT<UiMask> {
 public:
  const char* TypeName() const override { return "UiMask"; }
};

}  // namespace engine
