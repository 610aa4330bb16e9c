#pragma once
// The UI's engine system: turns pointer input events into node events (hit-testing with
// rotation, scale and masks), and answers queries about what is on the canvas.
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/ui/ui_pointer.h"

namespace engine {

class UiNode;
class UiButton;
class UiScrollView;
class UiPointerHandlers;

class UiSystem : public EngineSystem {
 public:
  // The one instance; Canvas::Awake registers it with the live engine.
  static UiSystem& Instance();
  void Attach(Engine& engine);

  int Order() const override { return -100; }  // input before the other systems
  void OnInput(const std::vector<InputEvent>& events) override;

  // The topmost shown, hit-testable node under a canvas point, or null.
  static UiNode* HitTest(const Vec2& canvasPoint);
  // Shown nodes of the main canvas in drawing order (topmost last).
  static std::vector<UiNode*> NodesInDrawOrder();
  // The same list, kept until the canvas tree changes (valid until then).
  static const std::vector<UiNode*>& CachedDrawOrder();
  // Whether a canvas point passes every mask above the node.
  static bool InsideMasks(const UiNode& node, const Vec2& canvasPoint);

  // Handles one event at once (tests and the frame loop).
  void HandleEvent(const InputEvent& e);
  bool pointerPressed() const { return pressed_; }

 private:
  void Press(const Vec2& p);
  void Move(const Vec2& p);
  void Release(const Vec2& p);
  void Wheel(const Vec2& p, float notches);
  void ResetPress();

  Engine* engine_ = nullptr;
  bool pressed_ = false;
  Vec2 pressPoint_{0, 0};
  Ref<UiNode> pressNode_;        // the node that took the press
  // The press node and its ancestors at the press. The gesture's move, leaving, release and
  // click go to the nearest of them that has a handler when each event happens, so handlers a
  // press handler adds hear the rest of that press.
  std::vector<Ref<UiNode>> pressChain_;
  Ref<UiButton> button_;         // darkened while the press lasts
  Ref<UiScrollView> scroll_;
  bool clickCancelled_ = false;
  bool outside_ = false;
};

// The nearest node, from `node` upwards, with a handler for the kind (a button's listeners
// count as a click handler), or null.
UiNode* FindHandlerNode(UiNode* node, PointerKind kind);

}  // namespace engine
