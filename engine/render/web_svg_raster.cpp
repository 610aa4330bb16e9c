// No SVG rasteriser of the desktop kind runs in the browser, so the web build ships every picture
// rasterised at build time by librsvg itself (rsvg-convert, tools/web/pack_assets.py) at its
// native size, "name@100.png" beside its SVG, and pictures with text labels also at the sizes the
// canvas asks for on a 540-pixel-wide screen, "name@WxH.png". A picture asked for at w x h is that
// raster when there is one; otherwise the native one, averaged down over the exact area each
// output pixel covers (or stretched), in premultiplied alpha as the desktop's rasters are.
// A picture of a language's own set may come as a patch instead ("name@S.patch" and
// "name@S.patch.png", tools/web/picture_patch.py): its shared picture's raster of that size with
// the part where the words differ laid over it.
#ifdef __EMSCRIPTEN__
#include <algorithm>
#include <cmath>
#include <fstream>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO_FILE_CHECKS
#include <stb/stb_image.h>

#include "engine/core/log.h"
#include "engine/render/svg_raster.h"

namespace engine {
namespace {

struct Raster {
  int w = 0, h = 0;
  std::vector<float> px;  // premultiplied RGBA, 0..255
};

bool LoadPng(const std::string& file, Raster* out) {
  int w = 0, h = 0, n = 0;
  unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
  if (!data) return false;
  out->w = w;
  out->h = h;
  out->px.resize(static_cast<size_t>(w) * h * 4);
  for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i) {
    const float a = data[i * 4 + 3];
    for (int c = 0; c < 3; ++c) out->px[i * 4 + c] = data[i * 4 + c] * a / 255.0f;
    out->px[i * 4 + 3] = a;
  }
  stbi_image_free(data);
  return true;
}

// The raster "stem.png", or the one a patch note "stem.patch" builds: the shared raster named on
// its first line (relative to the note's folder) with the rectangles "x y w h top" of the lines
// after it laid over it, each from the rows top.. of "stem.patch.png".
bool LoadRaster(const std::string& stem, Raster* out) {
  if (LoadPng(stem + ".png", out)) return true;
  std::ifstream note(stem + ".patch");
  std::string base;
  if (!std::getline(note, base) || base.empty() || base.front() == '/') return false;
  const std::string folder = stem.substr(0, stem.rfind('/') + 1);
  Raster patch;
  if (!LoadPng(folder + base + ".png", out) || !LoadPng(stem + ".patch.png", &patch)) return false;
  int x, y, w, h, top;
  while (note >> x >> y >> w >> h >> top) {
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || top < 0 || x + w > out->w || y + h > out->h || w > patch.w ||
        top + h > patch.h) {
      Log("render: the patch " + stem + " does not fit its picture");
      return false;
    }
    for (int row = 0; row < h; ++row)
      std::copy_n(&patch.px[static_cast<size_t>(top + row) * patch.w * 4], static_cast<size_t>(w) * 4,
                  &out->px[(static_cast<size_t>(y + row) * out->w + x) * 4]);
  }
  return true;
}

// Weights of the source cells [0, n) that the output cell i of m covers (box filter over the
// exact span; when enlarging, a linear blend of the two nearest cells).
struct Tap {
  int first = 0;
  std::vector<float> weights;
};
std::vector<Tap> Taps(int n, int m) {
  std::vector<Tap> taps(static_cast<size_t>(m));
  const double scale = static_cast<double>(n) / m;
  for (int i = 0; i < m; ++i) {
    Tap& t = taps[static_cast<size_t>(i)];
    if (scale >= 1) {
      const double lo = i * scale, hi = (i + 1) * scale;
      t.first = static_cast<int>(std::floor(lo));
      const int last = std::min(n - 1, static_cast<int>(std::ceil(hi)) - 1);
      for (int s = t.first; s <= last; ++s)
        t.weights.push_back(static_cast<float>((std::min<double>(hi, s + 1) - std::max<double>(lo, s)) / scale));
    } else {
      const double c = (i + 0.5) * scale - 0.5;
      const int s0 = std::clamp(static_cast<int>(std::floor(c)), 0, n - 1);
      const int s1 = std::min(s0 + 1, n - 1);
      const float f = static_cast<float>(std::clamp(c - s0, 0.0, 1.0));
      t.first = s0;
      t.weights = s1 == s0 ? std::vector<float>{1.0f} : std::vector<float>{1 - f, f};
    }
  }
  return taps;
}

// A channel rounded half away from zero and held to 0..255 (std::lround's rounding, in one
// floor of a double: the sum of a float and 0.5 is exact there).
uint8_t Byte(float v) {
  return static_cast<uint8_t>(std::clamp(std::floor(static_cast<double>(v) + 0.5), 0.0, 255.0));
}

}  // namespace

RgbaImage RasterizeSvg(const std::string& file, int width, int height, std::string* error) {
  RgbaImage out;
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
    if (error) *error = "bad raster size";
    return out;
  }
  // The rasters sit beside the SVG, smallest first.
  const std::string stem = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0
                               ? file.substr(0, file.size() - 4)
                               : file;
  Raster src;
  bool found = false;
  std::string used;
  for (const std::string& suffix : {"@" + std::to_string(width) + "x" + std::to_string(height), std::string("@100")}) {
    if (!LoadRaster(stem + suffix, &src)) continue;
    found = true;
    used = suffix;
    break;
  }
  if (!found) {
    if (error) *error = "no raster of " + file;
    return out;
  }
  LogDebug("render: " + file + " at " + std::to_string(width) + "x" + std::to_string(height) + " from its " + used +
           " raster (" + std::to_string(src.w) + "x" + std::to_string(src.h) + ")");
  out.width = width;
  out.height = height;
  out.pixels.resize(static_cast<size_t>(width) * height * 4);
  if (src.w == width && src.h == height) {
    // Made for this size: each pixel as it is (what the resampling below gives at a scale of one).
    for (size_t i = 0; i < src.px.size(); ++i) out.pixels[i] = Byte(src.px[i]);
    return out;
  }
  // Separable resampling: columns first, then rows.
  const std::vector<Tap> tx = Taps(src.w, width), ty = Taps(src.h, height);
  std::vector<float> mid(static_cast<size_t>(width) * src.h * 4, 0.0f);
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < width; ++x) {
      const Tap& t = tx[static_cast<size_t>(x)];
      float* d = &mid[(static_cast<size_t>(y) * width + x) * 4];
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const float* s = &src.px[(static_cast<size_t>(y) * src.w + t.first + k) * 4];
        for (int c = 0; c < 4; ++c) d[c] += s[c] * t.weights[k];
      }
    }
  for (int y = 0; y < height; ++y) {
    const Tap& t = ty[static_cast<size_t>(y)];
    for (int x = 0; x < width; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (size_t k = 0; k < t.weights.size(); ++k) {
        const float* s = &mid[((t.first + k) * static_cast<size_t>(width) + x) * 4];
        for (int c = 0; c < 4; ++c) acc[c] += s[c] * t.weights[k];
      }
      uint8_t* d = &out.pixels[(static_cast<size_t>(y) * width + x) * 4];
      for (int c = 0; c < 4; ++c) d[c] = Byte(acc[c]);
    }
  }
  return out;
}

}  // namespace engine
#endif
