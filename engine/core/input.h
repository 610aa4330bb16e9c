#pragma once
// Input as the frame sees it: one pointer (the first finger or the mouse), in device pixels
// from the bottom-left corner, and the back key.
#include <vector>

#include "engine/core/math.h"

namespace engine {

enum class InputEventType { PointerDown, PointerMove, PointerUp, BackKey, Quit };

struct InputEvent {
  InputEventType type;
  Vec2 position{0, 0};  // device pixels, origin bottom-left
};

class Input {
 public:
  const Vec2& pointerPosition() const { return pointer_; }
  bool pointerDown() const { return down_; }
  bool backKeyDownThisFrame() const { return backDown_; }
  const std::vector<InputEvent>& frameEvents() const { return frameEvents_; }

  void Push(const InputEvent& e) { queue_.push_back(e); }
  // Moves the queued events into this frame's list and updates the pointer state.
  void BeginFrame();

 private:
  Vec2 pointer_{0, 0};
  bool down_ = false;
  bool backDown_ = false;
  std::vector<InputEvent> queue_;
  std::vector<InputEvent> frameEvents_;
};

}  // namespace engine
