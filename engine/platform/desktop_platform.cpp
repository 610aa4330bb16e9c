/*
 * Opens an SDL window with an OpenGL context, turns SDL events into the engine's input and shows
 * the rendered frames. Init builds the window, the context and the renderer in that order, then
 * registers the renderer with the engine and installs the sound device; Shutdown undoes this, and
 * also cleans up when the context or the renderer fails. Mouse and touch share one pointer, with
 * finger_ and mouseDown_ recording which of them holds it. DefaultSize and RequestContext are
 * virtual so that a subclass can change those steps of Init.
 */
#include "engine/platform/desktop_platform.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/audio_device.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"

namespace engine {

DesktopPlatform::DesktopPlatform(int width, int height) : width_(width), height_(height) {}

// Shutdown clears each pointer as it releases it, so running it again after an explicit call does
// nothing.
DesktopPlatform::~DesktopPlatform() { Shutdown(); }

bool DesktopPlatform::DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  const char* forced = std::getenv("SDL_VIDEODRIVER");
  // An empty variable counts as unset. With none of the three set, the answer is no without
  // starting SDL.
  if ((!x || !*x) && (!w || !*w) && (!forced || !*forced)) return false;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  bool ok = SDL_GetNumVideoDisplays() > 0;
  // SDL counts subsystem starts, so this gives back only the start made here and leaves a video
  // system already in use running.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

bool DesktopPlatform::Init(Engine& engine) {
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // touches stay touches
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // but we skip the mouse copies ourselves
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log(std::string("window: SDL cannot start: ") + SDL_GetError());
    return false;
  }
  int w = width_, h = height_;
  if (w <= 0 || h <= 0) DefaultSize(&w, &h);
  // The attributes must be set before SDL_CreateWindow, because SDL uses them in choosing the
  // window's pixel format.
  RequestContext();
  SDL_Window* win = SDL_CreateWindow("Kivaro", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                     SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!win) {
    Log(std::string("window: cannot open a window: ") + SDL_GetError());
    return false;
  }
  window_ = win;
  SDL_GLContext ctx = SDL_GL_CreateContext(win);
  if (!ctx) {
    Log(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
    Shutdown();
    return false;
  }
  context_ = ctx;
  SDL_GL_SetSwapInterval(1);
  int dw = w, dh = h;
  SDL_GL_GetDrawableSize(win, &dw, &dh);
  // On a high-density display the drawable is larger than the window: 1080 pixels across a
  // 540-wide window give a ratio of 2.
  pixelRatio_ = w > 0 ? static_cast<float>(dw) / w : 1.0f;
  // Comes after the context, which SDL makes current on creation; GL calls need a current one.
  renderer_ = Renderer::Create();
  if (!renderer_) {
    Shutdown();
    return false;
  }
  renderer_->SetTarget(0);
  Screen::Set(dw, dh);
  // Set only once nothing more can fail, so a Shutdown after an earlier failure does not try to
  // remove a renderer that was never added.
  engine_ = &engine;
  engine.AddSystem(renderer_.get());
  AudioDevice::Install(MixerAudioDevice::Create());
  return true;
}

void DesktopPlatform::DefaultSize(int* width, int* height) {
  // The result of the call below is not checked; these starting values serve if SDL leaves the
  // rectangle unfilled.
  SDL_Rect usable{0, 0, 540, 960};
  SDL_GetDisplayUsableBounds(0, &usable);
  // Height leads and width follows. A usable area of 1920 x 1080 gives h = 993 and w = 993 * 9 /
  // 16 = 558.
  int h = static_cast<int>(usable.h * 0.92f);
  int w = h * 9 / 16;
  // Too wide for the display, so width leads instead: a usable 800 x 1600 first gives 828 x 1472,
  // which exceeds 736, and ends as 736 x 1308.
  if (w > usable.w * 0.92f) {
    w = static_cast<int>(usable.w * 0.92f);
    h = w * 16 / 9;
  }
  *width = w;
  *height = h;
}

void DesktopPlatform::RequestContext() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// SDL measures y down from the top in window units, the engine up from the bottom in pixels. With
// a ratio of 2 and a screen height of 1920, (100, 50) becomes (200, 1820).
Vec2 DesktopPlatform::ToScreen(float x, float y) const {
  return Vec2(x * pixelRatio_, Screen::height - y * pixelRatio_);
}

namespace {
// The steering keys: the arrows, and A and D for the left hand.
Key SteeringKey(SDL_Keycode sym) {
  if (sym == SDLK_LEFT || sym == SDLK_a) return Key::left;
  if (sym == SDLK_RIGHT || sym == SDLK_d) return Key::right;
  return Key::none;
}
}  // namespace

void DesktopPlatform::PollEvents(Input& input) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e, input);
}

void DesktopPlatform::HandleEvent(const SDL_Event& e, Input& input) {
  {
    switch (e.type) {
      case SDL_QUIT:
        input.Push(InputEvent{InputEventType::Quit});
        // engine_ is null until Init succeeds and again after Shutdown.
        if (engine_) engine_->RequestQuit();
        break;
      case SDL_KEYDOWN:
        // Auto-repeat is dropped, so holding the key gives a single BackKey. SDLK_AC_BACK is the
        // back key found on phones and some keyboards.
        if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
          input.Push(InputEvent{InputEventType::BackKey});
        if (!e.key.repeat && SteeringKey(e.key.keysym.sym) != Key::none)
          input.Push(InputEvent{InputEventType::KeyDown, {0, 0}, SteeringKey(e.key.keysym.sym)});
        break;
      case SDL_KEYUP:
        if (SteeringKey(e.key.keysym.sym) != Key::none)
          input.Push(InputEvent{InputEventType::KeyUp, {0, 0}, SteeringKey(e.key.keysym.sym)});
        break;
      case SDL_WINDOWEVENT:
        // Keys released while the window was not focused never report their release.
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
          // Both keys are released whether or not they were held, and before the focus event, so a
          // reader of the queue sees them up by then.
          input.Push(InputEvent{InputEventType::KeyUp, {0, 0}, Key::left});
          input.Push(InputEvent{InputEventType::KeyUp, {0, 0}, Key::right});
          input.Push(InputEvent{InputEventType::WindowFocusLost});
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) input.Push(InputEvent{InputEventType::WindowFocusGained});
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN)
          input.Push(InputEvent{InputEventType::WindowMinimized});
        if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN)
          input.Push(InputEvent{InputEventType::WindowRestored});
        break;
      case SDL_MOUSEBUTTONDOWN:
        // Skips the mouse copies SDL makes of touches, which would press the pointer twice, and
        // real clicks while a finger holds it.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger_ >= 0) break;
        mouseDown_ = true;
        input.Push(InputEvent{InputEventType::PointerDown, ToScreen(e.button.x, e.button.y)});
        break;
      case SDL_MOUSEMOTION:
        // Movement is passed on with no button held too, so PointerMove can come without a
        // PointerDown.
        if (e.motion.which == SDL_TOUCH_MOUSEID || finger_ >= 0) break;
        input.Push(InputEvent{InputEventType::PointerMove, ToScreen(e.motion.x, e.motion.y)});
        break;
      case SDL_MOUSEBUTTONUP:
        // A release counts only if its press was taken, which keeps PointerDown and PointerUp
        // paired for the mouse.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_) break;
        mouseDown_ = false;
        input.Push(InputEvent{InputEventType::PointerUp, ToScreen(e.button.x, e.button.y)});
        break;
      case SDL_MOUSEWHEEL: {
        if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
        int mx = 0, my = 0;
#if SDL_VERSION_ATLEAST(2, 26, 0)
        mx = e.wheel.mouseX;
        my = e.wheel.mouseY;
#else
        // Older SDL events carry no cursor position, so the current one is asked for.
        SDL_GetMouseState(&mx, &my);
#endif
        float notches = static_cast<float>(e.wheel.y);
        // With reversed ("natural") scrolling SDL flips the sign; flipping it back gives the same
        // sign for the same wheel turn on either setting.
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
        InputEvent w{InputEventType::Wheel, ToScreen(static_cast<float>(mx), static_cast<float>(my))};
        w.wheel = notches;
        input.Push(w);
        break;
      }
      // Touch coordinates are fractions of the window; later fingers are ignored.
      case SDL_FINGERDOWN:
        // The first finger takes the pointer and keeps it until lifted. A held mouse button blocks
        // it in the same way.
        if (finger_ >= 0 || mouseDown_) break;
        finger_ = static_cast<long long>(e.tfinger.fingerId);
        input.Push(InputEvent{InputEventType::PointerDown,
                              Vec2(e.tfinger.x * Screen::width, (1 - e.tfinger.y) * Screen::height)});
        break;
      case SDL_FINGERMOTION:
        // Also drops movement of a finger that was refused at its press, since its id was never
        // stored.
        if (static_cast<long long>(e.tfinger.fingerId) != finger_) break;
        input.Push(InputEvent{InputEventType::PointerMove,
                              Vec2(e.tfinger.x * Screen::width, (1 - e.tfinger.y) * Screen::height)});
        break;
      case SDL_FINGERUP:
        if (static_cast<long long>(e.tfinger.fingerId) != finger_) break;
        // Frees the pointer. A finger still resting on the screen does not inherit it; a new press
        // is needed.
        finger_ = -1;
        input.Push(InputEvent{InputEventType::PointerUp,
                              Vec2(e.tfinger.x * Screen::width, (1 - e.tfinger.y) * Screen::height)});
        break;
      default:
        break;
    }
  }
}

void DesktopPlatform::Present() {
  if (window_) SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
}

bool DesktopPlatform::Screenshot(const std::string& file, std::string* error) {
  if (!renderer_) {
    if (error) *error = "no renderer";
    return false;
  }
  // Draws afresh because the back buffer's contents are undefined after a swap.
  renderer_->OnRender();
  return renderer_->WritePng(file, error);
}

void DesktopPlatform::Shutdown() {
  if (renderer_) {
    // The engine may be gone or replaced by now, so the stored pointer is used only if it is still
    // the current engine.
    if (engine_ && Engine::TryGet() == engine_) engine_->RemoveSystem(renderer_.get());
    // The renderer goes before the context, while GL calls can still be made.
    renderer_.reset();
  }
  engine_ = nullptr;
  if (context_) {
    AudioDevice::Install(nullptr);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
  }
  if (window_) {
    SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
}

}  // namespace engine
