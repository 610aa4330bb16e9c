#pragma once
// Text layout from real font metrics, without a GPU: rich-text colour markup, wrapping (CJK
// between characters, Latin between words), line spacing and the nine alignments. The
// result gives every glyph's pen position, so the renderer only rasterises and blits.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Font;

enum class TextAnchor : int32_t {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
  std::shared_ptr<Font> font;
  int pixelSize = 14;
  bool bold = false;
  bool richText = true;       // honour <color=#RRGGBB>...</color>
  Vec3 color{0.196f, 0.196f, 0.196f};  // colour of text outside any markup
  TextAnchor alignment = TextAnchor::UpperLeft;
  float lineSpacing = 1;      // line-height multiplier
  float wrapWidth = 0;        // pixels; 0 or less: no wrapping
};

// One laid-out glyph. Positions are pixels from the box's top-left corner, x right, y down;
// (x, y) is the pen position on the baseline. The renderer loads `glyphIndex` from
// font->Face(faceIndex) at the style's pixel size.
struct PlacedGlyph {
  char32_t codepoint = 0;
  uint32_t glyphIndex = 0;
  int faceIndex = 0;  // 0: the font's own face, 1: its fallback
  float x = 0, y = 0;
  float advance = 0;
  Vec3 color{1, 1, 1};  // from the markup, or the style's colour
  int line = 0;
};

struct TextLine {
  float width = 0;     // without trailing spaces
  float baseline = 0;  // y of the baseline from the box's top, before vertical alignment
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<TextLine> lines;
  float preferredWidth = 0;   // the widest line
  float preferredHeight = 0;  // every line's height with spacing
  float lineHeight = 0;       // of one line at spacing 1
};

// A run of text with one colour, after the markup was taken out.
struct TextSpan {
  std::u32string text;
  Vec3 color{1, 1, 1};
  bool colored = false;  // inside <color>; otherwise the style's colour applies
};

// Splits markup into spans. Tags that are not well-formed colour tags stay as plain text.
std::vector<TextSpan> ParseRichText(const std::string& utf8, bool richText);
// The text without markup, as UTF-8.
std::string StripRichText(const std::string& utf8);
std::u32string DecodeUtf8(const std::string& s);
std::string EncodeUtf8(const std::u32string& s);
// "#RRGGBB" or "#RRGGBBAA" (the "#" optional) to 0..1 RGB; false when unparsable.
bool ParseHexColor(const std::string& text, Vec3* rgb, float* alpha = nullptr);

// Lays the text out in a box of `boxSize` pixels (alignment is relative to it; a zero box
// aligns to the text's own preferred size). Without a font the layout is empty.
TextLayout LayoutText(const std::string& utf8, const TextStyle& style, Vec2 boxSize = Vec2(0, 0));

}  // namespace engine
