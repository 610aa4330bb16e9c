#pragma once
// The GL renderer: an engine system that draws each frame into the current target (the
// window, or the offscreen framebuffer). Order: opaque meshes, the sky behind them, blob
// shadows, transparent meshes (back to front), lines, the canvas, then layer-5 objects over
// it. A scene that stands still is shown from a kept copy of its picture (SetSceneKeeping).
// Meshes that share a primitive are drawn as one instanced call, so a full scene is a
// handful of draw calls; blended ones too, where regrouping them keeps the back-to-front
// picture (draw_batching.h). The header holds no GL types.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"

namespace engine {

class Camera;
class CanvasRenderer;

class Renderer : public EngineSystem {
 public:
  static constexpr int kOverlayLayer = 5;  // drawn after the canvas: 3D models on screens

  struct Stats {
    int drawCalls = 0;
    // Where the calls go (the rest: sky and lines, one each).
    int opaqueDraws = 0, shadowDraws = 0, transparentDraws = 0, canvasDraws = 0;
    int meshInstances = 0;
    int meshesWorkedOut = 0;  // meshes whose kept draw had to be made again (they changed)
    int lineVertices = 0;
    int canvasQuads = 0;
    // On the thread's CPU clock: the renderer's own work in OnRender (gathering, culling,
    // sorting, batching, the canvas's walk), and the time inside GL calls (llvmpipe does vertex
    // work there).
    double cpuMs = 0;
    double glMs = 0;
    double canvasCpuMs = 0;  // the canvas's part of cpuMs
    bool sceneKept = false;  // the 3D picture came from the kept copy (the scene stood still)
  };

  // Needs a current GL 3.3 context. Null (one log line) when the shaders cannot be built.
  static std::unique_ptr<Renderer> Create();
  ~Renderer() override;

  int Order() const override { return 100; }
  void OnRender() override;
  // The framebuffer to draw into (0: the window's).
  void SetTarget(uint32_t framebuffer) { target_ = framebuffer; }

  // Off: every mesh gets a call of its own, in the same order (a reference picture for tests).
  void SetBatching(bool on) { batching_ = on; }
  // On (the default): a scene that stands still is drawn once into a kept copy, which later
  // frames show while nothing in it changes (scene_keep.h). Off: every frame draws the scene
  // (what benchmarks of drawing time).
  void SetSceneKeeping(bool on) { keeping_ = on; }

  const Stats& stats() const { return stats_; }
  CanvasRenderer& canvas() { return *canvas_; }

  // The current target's pixels, RGBA, top row first.
  bool ReadPixels(std::vector<uint8_t>* rgba, int* width, int* height);
  // Writes the target as a PNG file; false with a message when that fails.
  bool WritePng(const std::string& file, std::string* error);

 private:
  Renderer();
  struct Impl;
  bool Init();
  void DrawScene(bool overlay, Camera* cam);

  std::unique_ptr<Impl> impl_;
  std::unique_ptr<CanvasRenderer> canvas_;
  uint32_t target_ = 0;
  bool batching_ = true;
  bool keeping_ = true;
  Stats stats_;
};

// Writes RGBA pixels (top row first) as a PNG through cairo.
bool WriteRgbaPng(const std::string& file, const std::vector<uint8_t>& rgba, int width, int height,
                  std::string* error);

}  // namespace engine
