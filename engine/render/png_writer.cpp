/*
 * Saves an RGBA buffer as a PNG by repacking it into a cairo image surface. Rows are copied in
 * order, so the buffer's first row becomes the top of the picture.
 */
#include <cairo.h>

#include "engine/render/renderer.h"

namespace engine {

bool WriteRgbaPng(const std::string& file, const std::vector<uint8_t>& rgba, int width, int height,
                  std::string* error) {
  // Widening before the multiplication keeps the byte count from overflowing int.
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    if (error) *error = "no pixels";
    return false;
  }
  // The screen is opaque; PNG gets it as RGB24 so viewers never show it see-through.
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  uint8_t* dst = cairo_image_surface_get_data(surf);
  // Cairo chooses the row length, so target rows step by stride and source rows by width * 4.
  int stride = cairo_image_surface_get_stride(surf);
  for (int y = 0; y < height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * stride);
    const uint8_t* s = &rgba[static_cast<size_t>(y) * width * 4];
    for (int x = 0; x < width; ++x)
      row[x] = 0xff000000u | (uint32_t(s[x * 4]) << 16) | (uint32_t(s[x * 4 + 1]) << 8) | s[x * 4 + 2];
  }
  // Cairo must be told about pixels written behind its back.
  cairo_surface_mark_dirty(surf);
  cairo_status_t st = cairo_surface_write_to_png(surf, file.c_str());
  // Freed before the status is tested, so both outcomes release it.
  cairo_surface_destroy(surf);
  if (st != CAIRO_STATUS_SUCCESS) {
    if (error) *error = std::string("cannot write ") + file + ": " + cairo_status_to_string(st);
    return false;
  }
  return true;
}

}  // namespace engine
