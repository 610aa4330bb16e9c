#pragma once
// A backend that the application runs the engine on: headless (no window, no GPU, no
// sound device) or desktop (SDL window, GL renderer, audio). Both behave the same for
// the game; only the desktop one draws.
#include <memory>
#include <string>

#include "engine/core/input.h"

namespace engine {

class Engine;

class IPlatform {
 public:
  virtual ~IPlatform() = default;
  virtual bool Init(Engine& engine) = 0;           // false: cannot run (message logged)
  virtual void PollEvents(Input& input) = 0;       // queues this frame's input
  virtual void Present() {}                        // shows the rendered frame
  virtual bool CanRender() const { return false; }
  // Writes a PNG of the current screen; false when there is no renderer or writing failed.
  virtual bool Screenshot(const std::string& /*file*/, std::string* error) {
    if (error) *error = "no renderer in headless mode";
    return false;
  }
  virtual void Shutdown() {}
};

class HeadlessPlatform : public IPlatform {
 public:
  HeadlessPlatform(int width, int height) : width_(width), height_(height) {}
  bool Init(Engine& engine) override;
  void PollEvents(Input&) override {}

 private:
  int width_, height_;
};

}  // namespace engine
