#pragma once
// The desktop backend: an SDL window in portrait with an OpenGL 3.3 core context (vsync),
// the mouse and the first finger as the one pointer, Escape as the back key, and the
// SDL_mixer sound device (silent when there is none).
#include <memory>
#include <string>

#include "engine/platform/platform.h"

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
