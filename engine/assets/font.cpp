/*
 * Opens fonts by name or file path, then measures and draws their glyphs with FreeType. Load
 * builds a font from a main face and, when a different file is found for it, a Latin one, and
 * caches the result by name. Glyph tries the faces in order and returns metrics that tell
 * Rasterize which face and glyph index to draw. Line, Glyph and Rasterize get their face through
 * Face, which sets the size first, because a FreeType face has one active size at a time.
 */
#include "engine/assets/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_SYNTHESIS_H

#include <cmath>
#include <filesystem>

#include "engine/assets/font_match.h"
#include "engine/core/log.h"

namespace engine {
namespace {

// Starts FreeType on the first call and keeps the outcome, so a failure is logged once and every
// later AddFace returns false. The library is not released, which lets fonts destroyed at exit
// still close their faces.
FT_Library Library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    if (FT_Init_FreeType(&l) != 0) {
      Log("font: FreeType could not start");
      return static_cast<FT_Library>(nullptr);
    }
    return l;
  }();
  return lib;
}

// Fonts stay loaded for the process: text nodes come and go, faces are costly to open.
std::map<std::string, std::shared_ptr<Font>>& Keep() {
  static std::map<std::string, std::shared_ptr<Font>> keep;
  return keep;
}

}  // namespace

Font::~Font() {
  for (FaceEntry& f : faces_)
    if (f.face) FT_Done_Face(f.face);
}

// A file can hold several faces, and the index picks one. The order of calls matters: the first
// face added is the main one, which Line measures. The size starts at 0, which Face never accepts,
// so its first use always sets a real one.
bool Font::AddFace(const std::string& file, int index) {
  FT_Library lib = Library();
  if (!lib) return false;
  FT_Face face = nullptr;
  if (FT_New_Face(lib, file.c_str(), index, &face) != 0) return false;
  faces_.push_back(FaceEntry{face, file, 0});
  return true;
}

std::shared_ptr<Font> Font::Load(const std::string& name) {
  if (auto it = Keep().find(name); it != Keep().end()) return it->second;
  // The constructor is private, so make_shared could not reach it.
  std::shared_ptr<Font> font(new Font());
  font->name_ = name;
  FontMatch primary;
  bool ok = false;
  if (name == "gameFont") {
    ok = FindFontFile("sans-serif:lang=zh-cn", U'\u4E2D', &primary);
  } else if (name == "Arial.ttf" || name == "Arial") {
    // The toolkit's built-in font: whatever fontconfig offers for Arial.
    ok = FindFontFile("Arial", U'A', &primary);
  } else if (name.find('/') != std::string::npos) {
    // With the error code, a path that cannot be checked counts as missing instead of throwing.
    std::error_code ec;
    ok = std::filesystem::is_regular_file(name, ec);
    primary.file = name;
  } else {
    std::string family = name;
    // Cuts from the last dot, so "Name.ttf" is looked up as "Name"; a name without a dot stays
    // whole.
    if (auto dot = family.rfind('.'); dot != std::string::npos) family = family.substr(0, dot);
    ok = FindFontFile(family, 0, &primary, family);
  }
  if (!ok || !font->AddFace(primary.file, primary.index)) {
    Log("font: no font for '" + name + "'");
    Keep()[name] = nullptr;  // asked again, it stays missing without more log lines
    return nullptr;
  }
  // A Latin face for what the main face lacks.
  FontMatch latin;
  if (FindFontFile("sans-serif:lang=en", U'A', &latin) && latin.file != primary.file) font->AddFace(latin.file, latin.index);
  Keep()[name] = font;
  return font;
}

// Remembered misses go as well, so a missing name is searched for and logged again.
void Font::ClearCache() { Keep().clear(); }

const std::string& Font::file(int faceIndex) const {
  // The result is a reference, so a bad index needs a string that outlives the call.
  static const std::string empty;
  return faceIndex >= 0 && faceIndex < faceCount() ? faces_[faceIndex].file : empty;
}

// The face returned is shared, so its size holds only until a call asks for the same face at
// another size.
FT_FaceRec_* Font::Face(int faceIndex, int pixelSize) {
  if (faceIndex < 0 || faceIndex >= faceCount() || pixelSize <= 0) return nullptr;
  FaceEntry& f = faces_[faceIndex];
  if (f.sizeSet != pixelSize) {
    FT_Set_Pixel_Sizes(f.face, 0, static_cast<FT_UInt>(pixelSize));
    f.sizeSet = pixelSize;
  }
  return f.face;
}

FontLineMetrics Font::Line(int pixelSize) {
  FontLineMetrics m;
  FT_Face face = Face(0, pixelSize);
  if (!face) return m;
  // FreeType gives these in 64ths of a pixel: 1216 becomes 19. Its descender is normally negative
  // below the baseline, hence the sign change.
  m.ascender = face->size->metrics.ascender / 64.0f;
  m.descender = -face->size->metrics.descender / 64.0f;
  m.lineHeight = face->size->metrics.height / 64.0f;
  if (m.lineHeight <= 0) m.lineHeight = m.ascender + m.descender;
  return m;
}

// Misses are cached too, with found left false, so a character that no face has is searched for
// once per size and weight.
GlyphMetrics Font::Glyph(char32_t codepoint, int pixelSize, bool bold) {
  auto key = std::make_tuple(codepoint, pixelSize, bold);
  if (auto it = glyphCache_.find(key); it != glyphCache_.end()) return it->second;
  GlyphMetrics g;
  for (int i = 0; i < faceCount() && !g.found; ++i) {
    FT_Face face = Face(i, pixelSize);
    FT_UInt index = face ? FT_Get_Char_Index(face, codepoint) : 0;
    // Index 0 means the face lacks the character, so the next face is tried.
    if (!index || FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0) continue;
    g.found = true;
    g.faceIndex = i;
    g.glyphIndex = index;
    FT_GlyphSlot slot = face->glyph;
    g.advance = slot->advance.x / 64.0f;
    g.bearingX = slot->metrics.horiBearingX / 64.0f;
    g.bearingY = slot->metrics.horiBearingY / 64.0f;
    g.width = slot->metrics.width / 64.0f;
    g.height = slot->metrics.height / 64.0f;
    // Synthetic bold widens each glyph the way FT_GlyphSlot_Embolden does.
    if (bold && g.advance > 0) g.advance += std::round(pixelSize / 24.0f);
  }
  glyphCache_[key] = g;
  return g;
}

// The glyph is loaded again because a face's slot holds only the last one loaded. Bold must come
// before rendering, since it thickens the outline. Pass the size given to Glyph, or the bitmap
// will not fit its metrics.
GlyphBitmap Font::Rasterize(const GlyphMetrics& glyph, int pixelSize, bool bold) {
  GlyphBitmap out;
  FT_Face face = glyph.found ? Face(glyph.faceIndex, pixelSize) : nullptr;
  if (!face || FT_Load_Glyph(face, glyph.glyphIndex, FT_LOAD_DEFAULT) != 0) return out;
  if (bold) FT_GlyphSlot_Embolden(face->glyph);
  if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return out;
  const FT_Bitmap& bm = face->glyph->bitmap;
  out.width = static_cast<int>(bm.width);
  out.height = static_cast<int>(bm.rows);
  out.left = face->glyph->bitmap_left;
  out.top = face->glyph->bitmap_top;
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  // FreeType's rows lie pitch bytes apart, which may exceed the width, while the output is packed.
  // With width 5 and pitch 8, row 2, column 1 is read at 17 and stored at 11.
  for (int r = 0; r < out.height; ++r)
    for (int c = 0; c < out.width; ++c) out.pixels[r * out.width + c] = bm.buffer[r * bm.pitch + c];
  return out;
}

}  // namespace engine
