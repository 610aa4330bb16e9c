/*
 * Measures an SVG through librsvg: its intrinsic size in pixels if it has one, otherwise the view
 * box's. A file that fails to load, or has neither, gives nullopt.
 */
#include "engine/assets/picture_size.h"

#include <librsvg/rsvg.h>

namespace engine {

std::optional<Vec2> ReadSvgSize(const std::string& file) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
  if (!handle) {
    if (error) g_error_free(error);
    return std::nullopt;
  }
  double w = 0, h = 0;
  gboolean ok = rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h);
  if (!ok) {
    // No width and height attributes: fall back to the view box.
    gboolean hasW, hasH, hasViewBox;
    RsvgLength lw, lh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
    if (hasViewBox) {
      w = vb.width;
      h = vb.height;
      ok = TRUE;
    }
  }
  // w and h are plain copies, so the handle can go before both returns below.
  g_object_unref(handle);
  if (!ok) return std::nullopt;
  return Vec2(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace engine
