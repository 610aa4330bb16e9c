#pragma once
// Fonts: FreeType faces found by fontconfig. "gameFont" is the first CJK sans-serif font
// (WenQuanYi Micro Hei is installed by the scripts) with a Latin fallback face for glyphs it
// lacks; any other name is matched by fontconfig, and a path to a font file opens that
// file. Metrics work headless; the renderer rasterises glyphs from the same faces.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

struct FT_FaceRec_;

namespace engine {

struct GlyphMetrics {
  bool found = false;   // false: neither face has the glyph (drawn as nothing)
  int faceIndex = 0;    // 0 the font's own face, 1 the fallback
  uint32_t glyphIndex = 0;
  float advance = 0;    // pixels
  float bearingX = 0, bearingY = 0;  // from the pen to the bitmap's left and top
  float width = 0, height = 0;
};

struct FontLineMetrics {
  float ascender = 0;    // above the baseline, positive
  float descender = 0;   // below the baseline, positive
  float lineHeight = 0;  // baseline to baseline
};

// An 8-bit coverage bitmap of one glyph.
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;  // from the pen position: left, and up to the top row
  std::vector<uint8_t> pixels;  // rows top to bottom
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // The font of that name, cached; null (and one log line) when none can be found.
  static std::shared_ptr<Font> Load(const std::string& name);
  // Forgets the cache (fonts in use stay alive through their holders).
  static void ClearCache();

  const std::string& name() const { return name_; }
  const std::string& file(int faceIndex = 0) const;
  int faceCount() const { return static_cast<int>(faces_.size()); }

  GlyphMetrics Glyph(char32_t codepoint, int pixelSize, bool bold);
  FontLineMetrics Line(int pixelSize);
  // The FreeType face with its size set to `pixelSize`; null for a bad index.
  FT_FaceRec_* Face(int faceIndex, int pixelSize);
  // Renders a glyph found by Glyph(); empty when it has no outline (a space).
  GlyphBitmap Rasterize(const GlyphMetrics& glyph, int pixelSize, bool bold);

 private:
  Font() = default;
  bool AddFace(const std::string& file, int index);
  std::string name_;
  struct FaceEntry {
    FT_FaceRec_* face = nullptr;
    std::string file;
    int sizeSet = 0;
  };
  std::vector<FaceEntry> faces_;
  std::map<std::tuple<char32_t, int, bool>, GlyphMetrics> glyphCache_;
};

}  // namespace engine
