/*
 * Turns UTF-8 text with colour markup into lines and positioned glyphs. ParseRichText decodes the
 * text into coloured spans, and LayoutText flattens these into one item per code point with its
 * metrics. It then cuts the items into index ranges, one per line, measures each range and finally
 * places its glyphs. The ranges and the output lines share their indices, and alignment comes last
 * because it needs the measured widths and the total height.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/font.h"

namespace engine {
namespace {

// Newline is absent because LayoutText handles it on its own. A no-break space is absent too, so
// no line breaks at it.
bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }

// Scripts written without spaces: a line may break before or after any of their characters.
bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Closing punctuation never starts a line: it goes down with the glyph before it.
bool NoLineStart(char32_t c) {
  static const std::u32string marks = U",.!?;:%)]}>\u3001\u3002\uFF0C\uFF01\uFF1F\uFF1B\uFF1A\uFF09\u300D\u300F\u300B\u3011\u2014\u2026\u00B7";
  return marks.find(c) != std::u32string::npos;
}

bool NamedColor(const std::string& n, Vec3* rgb) {
  static const std::pair<const char*, Vec3> names[] = {
      {"red", {1, 0, 0}},   {"green", {0, 0.5f, 0}}, {"blue", {0, 0, 1}},     {"white", {1, 1, 1}},
      {"black", {0, 0, 0}}, {"yellow", {1, 0.92f, 0.016f}}, {"orange", {1, 0.65f, 0}}, {"grey", {0.5f, 0.5f, 0.5f}}};
  for (auto& [name, c] : names)
    if (n == name) {
      *rgb = c;
      return true;
    }
  return false;
}

}  // namespace

std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte gives 0 and becomes U+FFFD.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask strips the length bits. For C3 A9, 0xC3 & 0x1F is 3, and (3 << 6) | 0x29 gives
    // U+00E9.
    char32_t cp = len == 1 ? c : c & (0x7F >> len);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc >> 6) != 2) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a broken sequence only one byte is skipped, so a good character behind it survives: C3
    // 41 decodes to U+FFFD and then "A".
    i += ok ? len : 1;
  }
  return out;
}

std::string EncodeUtf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      // Four, six and six bits: U+20AC becomes E2 82 AC.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

bool ParseHexColor(const std::string& text, Vec3* rgb, float* alpha) {
  std::string h = !text.empty() && text[0] == '#' ? text.substr(1) : text;
  if (h.size() != 6 && h.size() != 8) return false;
  // Checked up front because std::stoi would throw on a non-digit pair. On failure the outputs
  // stay untouched.
  for (char c : h)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  auto byte = [&](int i) { return std::stoi(h.substr(i, 2), nullptr, 16) / 255.0f; };
  *rgb = Vec3(byte(0), byte(2), byte(4));
  if (alpha) *alpha = h.size() == 8 ? byte(6) : 1.0f;
  return true;
}

std::vector<TextSpan> ParseRichText(const std::string& utf8, bool richText) {
  std::vector<TextSpan> spans;
  std::vector<Vec3> stack;
  auto push = [&](const std::string& piece) {
    if (piece.empty()) return;
    bool colored = !stack.empty();
    Vec3 c = colored ? stack.back() : Vec3(1, 1, 1);
    // Neighbouring pieces with the same colour state join into one span, so a tag that changes
    // nothing does not split the text.
    if (spans.empty() || spans.back().colored != colored || spans.back().color != c) spans.push_back({U"", c, colored});
    spans.back().text += DecodeUtf8(piece);
  };
  if (!richText) {
    push(utf8);
    return spans;
  }
  size_t i = 0;
  std::string plain;
  // Scanning bytes is enough, since "<" and ">" never occur inside a multi-byte UTF-8 character. A
  // "<" that opens no accepted tag falls through to the bottom and is kept as text.
  while (i < utf8.size()) {
    if (utf8[i] == '<') {
      size_t close = utf8.find('>', i);
      if (close != std::string::npos) {
        std::string tag = utf8.substr(i + 1, close - i - 1);
        if (tag.rfind("color=", 0) == 0) {
          std::string v = tag.substr(6);
          if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
          Vec3 c;
          if (ParseHexColor(v, &c) || NamedColor(v, &c)) {
            // Text gathered so far must be flushed before the stack changes, because push takes
            // its colour from the stack's top.
            push(plain);
            plain.clear();
            stack.push_back(c);
            i = close + 1;
            continue;
          }
        } else if (tag == "/color" && !stack.empty()) {
          push(plain);
          plain.clear();
          stack.pop_back();
          i = close + 1;
          continue;
        }
      }
    }
    plain += utf8[i++];
  }
  push(plain);
  return spans;
}

std::string StripRichText(const std::string& utf8) {
  std::u32string all;
  for (const TextSpan& s : ParseRichText(utf8, true)) all += s.text;
  return EncodeUtf8(all);
}

TextLayout LayoutText(const std::string& utf8, const TextStyle& style, Vec2 boxSize) {
  TextLayout out;
  if (!style.font || style.pixelSize <= 0) return out;
  Font& font = *style.font;
  FontLineMetrics lm = font.Line(style.pixelSize);
  out.lineHeight = lm.lineHeight;

  struct Item {
    char32_t cp;
    Vec3 color;
    GlyphMetrics g;
  };
  std::vector<Item> items;
  for (const TextSpan& span : ParseRichText(utf8, style.richText))
    for (char32_t cp : span.text) {
      if (cp == U'\r') continue;
      // A newline keeps its place as an item with empty metrics; the line ranges leave it out.
      GlyphMetrics g = cp == U'\n' ? GlyphMetrics{} : font.Glyph(cp, style.pixelSize, style.bold);
      items.push_back({cp, span.colored ? span.color : style.color, g});
    }
  if (items.empty()) return out;

  // Break into lines: at newlines, and where a wrapped line is full.
  std::vector<std::pair<size_t, size_t>> ranges;
  size_t start = 0;
  size_t lastBreak = std::string::npos;  // where the next line may start
  float w = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    char32_t cp = items[i].cp;
    if (cp == U'\n') {
      ranges.push_back({start, i});
      start = i + 1;
      w = 0;
      lastBreak = std::string::npos;
      continue;
    }
    float a = items[i].g.advance;
    // A line takes at least one item even if that is wider than the wrap width, and spaces may
    // hang over the edge. The small tolerance absorbs float rounding in the summed advances.
    if (style.wrapWidth > 0 && i > start && !IsSpace(cp) && w + a > style.wrapWidth + 0.01f) {
      // With advances of 10 and a wrap width of 45, "ab cd" overflows at "d" (40 + 10). lastBreak
      // is 3, so the line is items 0 to 2 and "c" starts the next. A word with no break point is
      // cut at the overflowing glyph.
      size_t brk = IsCjk(cp) ? i : (lastBreak != std::string::npos && lastBreak > start ? lastBreak : i);
      // Moves back by one item at most, and only if the line keeps at least one.
      if (brk > start + 1 && brk < items.size() && NoLineStart(items[brk].cp) && !IsSpace(items[brk - 1].cp)) --brk;
      ranges.push_back({start, brk});
      start = brk;
      w = 0;
      // Items between the break and i were already passed, so their advances are counted again for
      // the new line.
      for (size_t k = start; k < i; ++k) w += items[k].g.advance;
      lastBreak = std::string::npos;
    }
    w += a;
    if (IsSpace(cp) || IsCjk(cp)) lastBreak = i + 1;
  }
  // Closes the last line, which may be empty: "a" followed by a newline gives two lines. ranges
  // therefore has at least one entry.
  ranges.push_back({start, items.size()});

  float step = lm.lineHeight * style.lineSpacing;
  for (size_t l = 0; l < ranges.size(); ++l) {
    TextLine line;
    line.baseline = lm.ascender + l * step;
    float x = 0;
    for (size_t k = ranges[l].first; k < ranges[l].second; ++k) {
      x += items[k].g.advance;
      // Inner spaces count once a visible item follows them; trailing ones never reach width, so
      // they do not shift centred or right-aligned text.
      if (!IsSpace(items[k].cp)) line.width = x;
    }
    out.lines.push_back(line);
    out.preferredWidth = std::max(out.preferredWidth, line.width);
  }
  // Spacing applies only between lines: three lines of height 20 at spacing 1.5 need 20 + 2 * 30 =
  // 80.
  out.preferredHeight = lm.lineHeight + (ranges.size() - 1) * step;

  float boxW = boxSize.x > 0 ? boxSize.x : out.preferredWidth;
  float boxH = boxSize.y > 0 ? boxSize.y : out.preferredHeight;
  int a = static_cast<int>(style.alignment);
  // Relies on the row-by-row order of TextAnchor: LowerCenter is 7, giving column 1 and row 2.
  int col = a % 3, row = a / 3;
  // Text taller than the box gives a negative offset here, so centred text spills out evenly above
  // and below.
  float dy = row == 0 ? 0 : row == 1 ? (boxH - out.preferredHeight) / 2 : boxH - out.preferredHeight;
  for (size_t l = 0; l < ranges.size(); ++l) {
    TextLine& line = out.lines[l];
    float dx = col == 0 ? 0 : col == 1 ? (boxW - line.width) / 2 : boxW - line.width;
    float x = dx;
    for (size_t k = ranges[l].first; k < ranges[l].second; ++k) {
      const Item& it = items[k];
      // A glyph that was not found is left out of the result, yet its advance still moves the pen,
      // as it did in the measured width.
      if (it.g.found) {
        PlacedGlyph pg;
        pg.codepoint = it.cp;
        pg.glyphIndex = it.g.glyphIndex;
        pg.faceIndex = it.g.faceIndex;
        pg.x = x;
        pg.y = line.baseline + dy;
        pg.advance = it.g.advance;
        pg.color = it.color;
        pg.line = static_cast<int>(l);
        out.glyphs.push_back(pg);
      }
      x += it.g.advance;
    }
  }
  return out;
}

}  // namespace engine
