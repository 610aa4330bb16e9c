#pragma once
// Draws the UI canvases: pictures rasterised from SVG at the size they appear on screen
// (so they stay crisp at any window size), texts from glyphs rasterised on first use, with
// outlines and rich-text colours, alpha, clipping masks and the pressed tint. Small pictures
// and glyphs share atlas pages and large pictures have textures of their own
// (canvas_textures.h), so a full screen is a handful of draw calls (one per change of clipping
// mask or texture). The header holds no GL types.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Milliseconds of CPU time the calling thread has used: the renderers time their own work
// with it, so a busy machine that takes the thread off its core does not count.
double ThreadCpuMs();

class CanvasRenderer {
 public:
  static constexpr int kAtlasSize = 2048;  // one atlas page

  // Needs a current GL context; null (one log line) when it cannot be set up.
  static std::unique_ptr<CanvasRenderer> Create();
  ~CanvasRenderer();

  // Draws every canvas of the active scene; returns the number of quads, adds its calls.
  int Draw(int* drawCalls);

  // Entries rasterised since the start (pictures and glyphs), for tests and benchmarks.
  int rasterCount() const;
  // Milliseconds the last Draw spent inside GL calls (uploads and draws).
  double lastGlMs() const;
  // Drops every cached raster (the atlas starts empty again).
  void ClearCache();

 private:
  CanvasRenderer();
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
