#pragma once
// Pointer handlers on canvas nodes. The UI system (ui_system.h) finds the topmost
// hit-testable node under the pointer; press, release and click go to it or to its nearest
// ancestor with a handler for that kind; drag moves, the release, leaving and the click go to
// the node that took the press or its nearest ancestor (at the press) with a handler for the kind
// when the event happens, so handlers added by a press handler hear the rest of that press.
#include <functional>
#include <map>
#include <vector>

#include "engine/core/component.h"

namespace engine {

enum class PointerKind { Down, Up, Click, Move, Exit, Enter };

using UiHandler = std::function<void()>;

// One handler per kind.
class UiPointerHandlers : public ComponentT<UiPointerHandlers> {
 public:
  void Set(PointerKind kind, UiHandler handler);
  void Clear(PointerKind kind);
  bool Has(PointerKind kind) const;
  // Runs the handler (a copy of it, so the handler may replace or clear itself).
  void Fire(PointerKind kind);
  const char* TypeName() const override { return "UiPointerHandlers"; }

 private:
  std::map<PointerKind, UiHandler> handlers_;
};

// A button: click listeners and the pressed state the renderer tints.
class UiButton : public ComponentT<UiButton> {
 public:
  static constexpr float kPressedTint = 0.78f;  // colour factor while pressed
  bool interactable = true;

  int AddListener(UiHandler h);  // returns an id for RemoveListener
  void RemoveListener(int id);
  void RemoveAllListeners();
  bool HasListeners() const { return !listeners_.empty(); }
  // Runs every listener (on a copy of the list).
  void Click();

  bool pressed() const { return pressed_; }
  void SetPressed(bool p) { pressed_ = p; }
  const char* TypeName() const override { return "UiButton"; }

 private:
  std::vector<std::pair<int, UiHandler>> listeners_;
  int nextId_ = 1;
  bool pressed_ = false;
};

}  // namespace engine
