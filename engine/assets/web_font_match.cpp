// The web build's fonts ship with the page (fontconfig has no role in a browser): the CJK face
// and the Latin face the desktop finds, cut down to the glyphs the game can show.
#ifdef __EMSCRIPTEN__
#include "engine/assets/font_match.h"

namespace engine {
namespace {
std::string FontDir() {
#ifdef KIVARO_ASSET_DIR
  return std::string(KIVARO_ASSET_DIR) + "/fonts/";
#else
  return "assets/fonts/";
#endif
}
}  // namespace

bool FindFontFile(const std::string& pattern, char32_t, FontMatch* out, const std::string& family) {
  if (pattern.find("lang=zh") != std::string::npos) {
    *out = FontMatch{FontDir() + "game.ttf", 0};
    return true;
  }
  // Latin text, and the toolkit's built-in font, which is the same face on the desktop.
  if (pattern.rfind("sans-serif", 0) == 0 || pattern == "Arial") {
    *out = FontMatch{FontDir() + "latin.ttf", 0};
    return true;
  }
  return false;
}

}  // namespace engine
#endif
