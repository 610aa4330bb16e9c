/*
 * Tells whether a raster is one colour by comparing each pixel with the first.
 */
#include "engine/render/flat_picture.h"

#include <cstring>

namespace engine {

std::optional<std::array<uint8_t, 4>> FlatColour(const RgbaImage& img) {
  size_t n = static_cast<size_t>(img.width) * static_cast<size_t>(img.height);
  // A buffer shorter than its dimensions claim gives nullopt, never an overread.
  if (img.empty() || img.pixels.size() < n * 4) return std::nullopt;
  const uint8_t* p = img.pixels.data();
  for (size_t i = 1; i < n; ++i)
    if (std::memcmp(p, p + i * 4, 4) != 0) return std::nullopt;
  return std::array<uint8_t, 4>{p[0], p[1], p[2], p[3]};
}

}  // namespace engine
