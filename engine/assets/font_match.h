#pragma once
// Finding a font file for a name: fontconfig on the desktop (font_match.cpp), the fonts that
// ship with the page in the web build (web_font_match.cpp).
#include <string>

namespace engine {

struct FontMatch {
  std::string file;
  int index = 0;
};

// The first font sorted first for the fontconfig pattern that has the code point (0: any)
// and, when `family` is given, that family.
bool FindFontFile(const std::string& pattern, char32_t mustHave, FontMatch* out, const std::string& family = "");

}  // namespace engine
