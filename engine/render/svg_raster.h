#pragma once
// Pictures rasterised from their SVG with librsvg, premultiplied RGBA, top row first.
// Pure CPU, so it works (and is tested) without a GPU.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct RgbaImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // premultiplied RGBA
  bool empty() const { return width <= 0 || height <= 0; }
};

// Renders the SVG file stretched to fill width x height pixels (the aspect ratio follows the
// asked size, not the picture's). A missing or broken file
// gives an empty image and `error` says why.
RgbaImage RasterizeSvg(const std::string& file, int width, int height, std::string* error);

}  // namespace engine
