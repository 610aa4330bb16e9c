#pragma once
// Input as the frame sees it: one pointer (the first finger or the mouse), in device pixels
// from the bottom-left corner, and the back key.
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class InputEventType {
  PointerDown,
  PointerMove,
  PointerUp,
  BackKey,
  Quit,
  KeyDown,
  KeyUp,
  Wheel,
  // The window: keyboard focus lost or back, minimised (hidden) or shown again.
  WindowFocusLost,
  WindowFocusGained,
  WindowMinimized,
  WindowRestored,
};

// Keys the game reads besides the back key: left and right steering (arrows, A and D).
enum class Key { none, left, right };

struct InputEvent {
  InputEventType type;
  Vec2 position{0, 0};  // device pixels, origin bottom-left
  Key key = Key::none;   // KeyDown, KeyUp
  float wheel = 0;       // Wheel: notches turned, positive away from the user (at `position`)
};

class Input {
 public:
  const Vec2& pointerPosition() const { return pointer_; }
  bool pointerDown() const { return down_; }
  bool backKeyDownThisFrame() const { return backDown_; }
  const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }
  // A steering key is held down (after this frame's events).
  bool keyHeld(Key k) const { return k == Key::left ? leftHeld_ : k == Key::right ? rightHeld_ : false; }
  // The window lost focus or was minimised in this frame.
  bool windowLeftThisFrame() const { return windowLeft_; }
  // The window is minimised (after this frame's events).
  bool windowMinimized() const { return minimized_; }

  void Push(const InputEvent& e) { queue_.push_back(e); }
  // Moves the queued events into this frame's list and updates the pointer state.
  void BeginFrame();

 private:
  Vec2 pointer_{0, 0};
  bool down_ = false;
  bool backDown_ = false;
  bool leftHeld_ = false;
  bool rightHeld_ = false;
  bool windowLeft_ = false;
  bool minimized_ = false;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> frameEvents_;
};

}  // namespace engine
