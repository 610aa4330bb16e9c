#pragma once
// Pictures are SVG files under assets/images/<folder>/<name>.svg; a picture's width and
// height attributes are its native size in design units. The catalogue reads native sizes
// (librsvg) and caches them; rasterising for the screen is the renderer's.
//
// Pictures with words written in them come in one set per language: the first language's (and
// every picture without words) under the root, another language's under "<root>-<code>/" with
// the same names, holding only the pictures whose words differ. A picture's name is the same
// in every language; only the file behind it changes.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace engine {

class PictureCatalog {
 public:
  // Native size of the picture "folder/name"; nullopt (and one log line) when missing.
  static std::optional<Vec2> NativeSize(const std::string& name);
  // The SVG file of a picture name (whether or not it exists): in a language of its own, the
  // file under "<root>-<code>/" when there is one, else the shared one under the root.
  static std::string PathOf(const std::string& name);
  // The images folder; defaults to the build's asset folder.
  static void SetRoot(const std::string& folder);
  static const std::string& root();
  static void ClearCache();
  // The language whose pictures PathOf gives: "" or "zh" for the shared set alone, "en" for the
  // English one. A code that is not lower-case letters (it would name another folder) is
  // logged and taken as "". Clears the size cache; a change bumps generation(), which the
  // renderer watches to drop its rasters of the pictures whose file changed.
  static void SetLanguage(const std::string& code);
  // "zh" for the shared set alone, else the code set.
  static const std::string& language();
  // Counts the changes of what PathOf may answer (language or root).
  static uint64_t generation();
};

}  // namespace engine
