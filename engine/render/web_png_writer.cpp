// PNG files of the screen in the web build (the desktop's go through cairo), into the page's
// file system, where the page can read them.
#ifdef __EMSCRIPTEN__
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "engine/render/renderer.h"

namespace engine {

bool WriteRgbaPng(const std::string& file, const std::vector<uint8_t>& rgba, int width, int height,
                  std::string* error) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
    if (error) *error = "no pixels";
    return false;
  }
  // The screen is opaque; the file gets it as RGB so viewers never show it see-through.
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i)
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];
  if (!stbi_write_png(file.c_str(), width, height, 3, rgb.data(), width * 3)) {
    if (error) *error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace engine
#endif
