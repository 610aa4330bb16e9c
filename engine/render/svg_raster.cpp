/*
 * Loads an SVG through librsvg, draws it with cairo into an ARGB32 surface of the requested size,
 * then repacks the surface as tightly packed RGBA bytes. The output image gets its size and pixels
 * after a successful render, so a rejected size, a failed load or a failed render all return an
 * empty image.
 */
#include "engine/render/svg_raster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace engine {

RgbaImage RasterizeSvg(const std::string& file, int width, int height, std::string* error) {
  RgbaImage out;
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    if (error) *error = "bad raster size";
    return out;
  }
  GError* gerr = nullptr;
  RsvgHandle* h = rsvg_handle_new_from_file(file.c_str(), &gerr);
  if (!h) {
    // The message belongs to the GError, so it is copied into the string before the error is
    // freed.
    if (error) *error = gerr ? gerr->message : "cannot open";
    if (gerr) g_error_free(gerr);
    return out;
  }
  cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surf);
  // librsvg keeps the aspect ratio inside a viewport; a picture fills its node's rectangle, so
  // the document is laid out at its own size and the stretch is cairo's.
  RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  double iw = 0, ih = 0;
  // Without a usable pixel size the viewBox supplies one; with neither, the viewport stays the
  // target rectangle.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &iw, &ih) || iw <= 0 || ih <= 0) {
    gboolean hasW = FALSE, hasH = FALSE, hasViewBox = FALSE;
    RsvgLength lw, lh;
    RsvgRectangle vb{};
    rsvg_handle_get_intrinsic_dimensions(h, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
    if (hasViewBox) iw = vb.width, ih = vb.height;
  }
  if (iw > 0 && ih > 0) {
    // A 100x50 document drawn into 200x200 is scaled by 2 across and 4 down, which fills the
    // target.
    cairo_scale(cr, width / iw, height / ih);
    viewport = RsvgRectangle{0, 0, iw, ih};
  }
  gboolean ok = rsvg_handle_render_document(h, cr, &viewport, &gerr);
  cairo_destroy(cr);
  // Cairo requires a flush before the surface memory is read directly.
  cairo_surface_flush(surf);
  if (!ok) {
    if (error) *error = gerr ? gerr->message : "cannot render";
    if (gerr) g_error_free(gerr);
  } else {
    out.width = width;
    out.height = height;
    out.pixels.resize(static_cast<size_t>(width) * height * 4);
    const uint8_t* src = cairo_image_surface_get_data(surf);
    int stride = cairo_image_surface_get_stride(surf);
    for (int y = 0; y < height; ++y) {
      // The stride is in bytes and may exceed width * 4, so source rows are found by stride while
      // output rows are packed.
      const uint32_t* row = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
      uint8_t* dst = &out.pixels[static_cast<size_t>(y) * width * 4];
      for (int x = 0; x < width; ++x) {
        uint32_t p = row[x];  // cairo: premultiplied ARGB in native order
        dst[x * 4 + 0] = (p >> 16) & 255;
        dst[x * 4 + 1] = (p >> 8) & 255;
        dst[x * 4 + 2] = p & 255;
        dst[x * 4 + 3] = (p >> 24) & 255;
      }
    }
  }
  cairo_surface_destroy(surf);
  g_object_unref(h);
  return out;
}

}  // namespace engine
