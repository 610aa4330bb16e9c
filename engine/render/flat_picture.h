#pragma once
// A picture of one flat colour (a dimming mask, a plain panel) looks the same at any size, so
// the canvas draws it stretched from a swatch of that colour instead of rasterising it at the
// size it covers: a full-screen mask would otherwise cost a full-screen raster, upload and
// texture. Pure CPU, so it works (and is tested) without a GPU.
#include <array>
#include <cstdint>
#include <optional>

#include "engine/render/svg_raster.h"

namespace engine {

// The premultiplied RGBA every pixel of `img` has, or nullopt when two pixels differ (or the
// image is empty).
std::optional<std::array<uint8_t, 4>> FlatColour(const RgbaImage& img);

}  // namespace engine
