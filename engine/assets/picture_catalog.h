#pragma once
// Pictures are SVG files under assets/images/<folder>/<name>.svg; a picture's width and
// height attributes are its native size in design units. The catalogue reads native sizes
// (librsvg) and caches them; rasterising for the screen is the renderer's.
#include <map>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class PictureCatalog {
 public:
  // Native size of the picture "folder/name"; nullopt (and one log line) when missing.
  static std::optional<Vec2> NativeSize(const std::string& name);
  // The SVG file of a picture name (whether or not it exists).
  static std::string PathOf(const std::string& name);
  // The images folder; defaults to the build's asset folder.
  static void SetRoot(const std::string& folder);
  static const std::string& root();
  static void ClearCache();
  // The language whose labelled pictures to show: "zh" (the default set) or "en".
  static void SetLanguage(const std::string& code);
};

}  // namespace engine
