/*
 * Turns the events pushed since the last call into state that then holds for the whole frame.
 * Pointer, steering keys and the minimised flag carry over from frame to frame, while the back key
 * and window-left flags are cleared at each start.
 */
#include "engine/core/input.h"

namespace engine {

void Input::BeginFrame() {
  // Swapping hands the events over without copying; what gets cleared afterwards is the previous
  // frame's list.
  frameEvents_.swap(queue_);
  queue_.clear();
  backDown_ = false;
  windowLeft_ = false;
  for (const InputEvent& e : frameEvents_) {
    switch (e.type) {
      case InputEventType::PointerDown:
        down_ = true;
        pointer_ = e.position;
        break;
      case InputEventType::PointerMove:
        pointer_ = e.position;
        break;
      case InputEventType::PointerUp:
        // A press and release within one frame ends with down_ false, so such a tap shows only in
        // frameEvents().
        down_ = false;
        pointer_ = e.position;
        break;
      case InputEventType::BackKey:
        backDown_ = true;
        break;
      case InputEventType::KeyDown:
      case InputEventType::KeyUp: {
        const bool down = e.type == InputEventType::KeyDown;
        if (e.key == Key::left) leftHeld_ = down;
        if (e.key == Key::right) rightHeld_ = down;
        break;
      }
      case InputEventType::WindowFocusLost:
        windowLeft_ = true;
        break;
      case InputEventType::WindowMinimized:
        windowLeft_ = true;
        minimized_ = true;
        break;
      case InputEventType::WindowRestored:
        minimized_ = false;
        break;
      case InputEventType::WindowFocusGained:
      case InputEventType::Wheel:
      case InputEventType::Quit:
        break;
    }
  }
}

}  // namespace engine
