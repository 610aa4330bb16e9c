#pragma once
// Renders without a display: an EGL surfaceless context on Mesa (llvmpipe without a GPU)
// drawing into a framebuffer object. Screenshots in CI and scripts on display-less machines.
#include <memory>
#include <string>

#include "engine/platform/platform.h"

namespace engine {

class Renderer;

class OffscreenPlatform : public IPlatform {
 public:
  OffscreenPlatform(int width, int height);
  ~OffscreenPlatform() override;

  bool Init(Engine& engine) override;  // false: EGL or GL could not start (logged)
  void PollEvents(Input&) override {}
  bool CanRender() const override { return renderer_ != nullptr; }
  // Renders the current state once more and writes it as a PNG.
  bool Screenshot(const std::string& file, std::string* error) override;
  void Shutdown() override;

  Renderer* renderer() const { return renderer_.get(); }
  // Why Init failed, for messages and tests.
  const std::string& error() const { return error_; }

 private:
  int width_, height_;
  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  unsigned fbo_ = 0, color_ = 0, depth_ = 0;
  std::unique_ptr<Renderer> renderer_;
  Engine* engine_ = nullptr;
  std::string error_;
};

}  // namespace engine
