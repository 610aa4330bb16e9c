#ifdef __EMSCRIPTEN__
#include "engine/platform/web_platform.h"

#include <SDL.h>
#include <emscripten/html5.h>

#include <cmath>

#include "engine/audio/audio_device.h"

extern "C" void kivaro_keep_audio_runtime();  // engine/platform/web_library.js

namespace engine {
namespace {
EM_BOOL OnVisibilityChange(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
  static_cast<WebPlatform*>(self)->OnVisibility(e->hidden != 0);
  return EM_FALSE;
}
}  // namespace

WebPlatform::WebPlatform(int width, int height) : DesktopPlatform(width, height) {}

WebPlatform::~WebPlatform() {
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
}

bool WebPlatform::Init(Engine& engine) {
  // Keys come from the whole page (SDL's default target), so Escape works without a click on
  // the canvas first.
  kivaro_keep_audio_runtime();
  if (!DesktopPlatform::Init(engine)) return false;
  emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibilityChange);
  return true;
}

void WebPlatform::DefaultSize(int* width, int* height) {
  double w = 0, h = 0;
  if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS || w < 1 || h < 1) {
    w = EM_ASM_DOUBLE({ return window.innerWidth; });
    h = EM_ASM_DOUBLE({ return window.innerHeight; });
  }
  *width = std::max(1, static_cast<int>(std::floor(w)));
  *height = std::max(1, static_cast<int>(std::floor(h)));
}

void WebPlatform::RequestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

void WebPlatform::OnVisibility(bool hidden) {
  if (hidden) {
    // As the desktop reports leaving a window: keys held are let go, focus is lost, the
    // window is away.
    queued_.push_back(InputEvent{InputEventType::KeyUp, {0, 0}, Key::left});
    queued_.push_back(InputEvent{InputEventType::KeyUp, {0, 0}, Key::right});
    queued_.push_back(InputEvent{InputEventType::WindowFocusLost});
    queued_.push_back(InputEvent{InputEventType::WindowMinimized});
    AudioDevice::Get().SetPaused(true);
    if (onHidden_) onHidden_();
  } else {
    queued_.push_back(InputEvent{InputEventType::WindowRestored});
  }
}

void WebPlatform::PollEvents(Input& input) {
  // The browser's own queue (SDL's) comes after: it may hold the same news a second time.
  std::vector<InputEvent> events;
  events.swap(queued_);
  for (const InputEvent& e : events) input.Push(e);
  DesktopPlatform::PollEvents(input);
}

}  // namespace engine
#endif
