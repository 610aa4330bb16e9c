#pragma once
// The web backend: the page's canvas as the window (at the device's pixel ratio, as large as
// the page lays it out), WebGL 2, the mouse and the first finger as the one pointer, Escape as
// the back key, SDL_mixer on the browser's audio (it starts at the first touch). The browser
// drives the frames (app/browser_loop.cpp). Hiding the page pauses a running game as leaving
// the window does on the desktop, at once: the page gets no frame while it is hidden.
#include <functional>
#include <vector>

#include "engine/platform/desktop_platform.h"

namespace engine {

class WebPlatform : public DesktopPlatform {
 public:
  WebPlatform(int width, int height);
  ~WebPlatform() override;

  bool Init(Engine& engine) override;
  void PollEvents(Input& input) override;
  // Called when the page is hidden, after the events saying so are queued: the loop runs a
  // frame at once so the game pauses and the sound stops, and the saves are made durable.
  void SetHiddenHandler(std::function<void()> handler) { onHidden_ = std::move(handler); }
  // The page was hidden (true) or shown again (false); the browser's event calls this.
  void OnVisibility(bool hidden);

 protected:
  void DefaultSize(int* width, int* height) override;
  void RequestContext() override;

 private:
  std::vector<InputEvent> queued_;
  std::function<void()> onHidden_;
};

}  // namespace engine
