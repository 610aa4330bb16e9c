#pragma once
// The desktop backend: an SDL window in portrait with an OpenGL 3.3 core context (vsync),
// the mouse and the first finger as the one pointer, Escape as the back key, and the
// SDL_mixer sound device (silent when there is none).
#include <memory>
#include <string>

#include "engine/platform/platform.h"

union SDL_Event;

namespace engine {

class Renderer;

class DesktopPlatform : public IPlatform {
 public:
  // 0 x 0: 9:16, as large as fits the display.
  DesktopPlatform(int width, int height);
  ~DesktopPlatform() override;

  // A display that SDL can open a window on exists.
  static bool DisplayAvailable();

  bool Init(Engine& engine) override;
  void PollEvents(Input& input) override;
  void Present() override;
  bool CanRender() const override { return renderer_ != nullptr; }
  bool Screenshot(const std::string& file, std::string* error) override;
  void Shutdown() override;

 protected:
  // The window's size when none was asked for (the web build: the page's canvas).
  virtual void DefaultSize(int* width, int* height);
  // The GL context to ask for before the window opens (the web build: WebGL 2).
  virtual void RequestContext();
  // One SDL event into the frame's input.
  void HandleEvent(const SDL_Event& e, Input& input);
  Engine* engine() const { return engine_; }

 private:
  Vec2 ToScreen(float windowX, float windowY) const;
  int width_, height_;
  void* window_ = nullptr;   // SDL_Window*
  void* context_ = nullptr;  // SDL_GLContext
  std::unique_ptr<Renderer> renderer_;
  Engine* engine_ = nullptr;
  long long finger_ = -1;  // the touch that is the pointer, or -1
  bool mouseDown_ = false;
  float pixelRatio_ = 1;   // drawable pixels per window coordinate
};

}  // namespace engine
