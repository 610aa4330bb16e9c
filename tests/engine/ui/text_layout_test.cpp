/*
 * Checks text from markup and UTF-8 decoding through line breaking and alignment to glyph bitmaps,
 * and ends with the size lookup of pictures on disk. Expected widths and positions are mostly
 * worked out from the loaded font's own advances and line metrics, so few pixel numbers are fixed
 * here. The fixture hands a test one 20 px style, which the test then changes in place, so later
 * steps in a body see what earlier ones set. The font and picture tests at the end use no fixture;
 * the picture test swaps a global root and log sink and has to put both back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/font.h"
#include "engine/assets/picture_catalog.h"
#include "engine/core/log.h"
#include "engine/ui/text_layout.h"

namespace {

using engine::LayoutText;
using engine::TextStyle;

class TextLayoutTest : public ::testing::Test {
 protected:
  // A failed ASSERT here makes gtest skip the test body, so the helpers and tests can use font_
  // without a null check.
  void SetUp() override {
    font_ = engine::Font::Load("gameFont");
    ASSERT_NE(font_, nullptr);
    style_.font = font_;
    style_.pixelSize = 20;
  }
  // Uses the regular weight at 20 px, the same as style_. If one size changes the other must too,
  // or the wrap widths built from this no longer match the layout.
  float Advance(char32_t c) { return font_->Glyph(c, 20, false).advance; }
  // Rebuilds a line from its glyphs, not from the source string, so a trailing space shows up here
  // exactly when the layout kept a glyph for it.
  std::string LineText(const engine::TextLayout& l, int line) {
    std::u32string s;
    for (auto& g : l.glyphs)
      if (g.line == line) s += g.codepoint;
    return engine::EncodeUtf8(s);
  }
  std::shared_ptr<engine::Font> font_;
  TextStyle style_;
};

TEST_F(TextLayoutTest, RichTextMarkupColoursSpansAndLeavesBadTagsAsText) {
  struct Case {
    std::string in, plain;
    size_t spans;
  };
  // In the nested case "a", "b" and "c" are three spans: closing the inner tag starts a new one.
  // The last case shows that a tag left open is still taken out of the text.
  const Case cases[] = {
      {"攻击<color=#FF0000>+10%</color>", "攻击+10%", 2},
      {"<color=#00ff00>a<color=#0000FF>b</color>c</color>", "abc", 3},
      {"<color=zz>x</color>", "<color=zz>x</color>", 1},  // not a colour: shown as typed
      {"</color>y", "</color>y", 1},
      {"a < b > c", "a < b > c", 1},
      {"<color=#FF0000>open", "open", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(engine::StripRichText(c.in), c.plain);
    EXPECT_EQ(engine::ParseRichText(c.in, true).size(), c.spans);
  }
  auto spans = engine::ParseRichText("攻击<color=#FF0000>+10%</color>", true);
  EXPECT_FALSE(spans[0].colored);
  EXPECT_TRUE(spans[1].colored);
  EXPECT_EQ(spans[1].color, engine::Vec3(1, 0, 0));
  // With the flag off the same markup is plain text and stays in the span.
  EXPECT_EQ(engine::ParseRichText("<color=#FF0000>x</color>", false)[0].text, U"<color=#FF0000>x</color>");
}

TEST_F(TextLayoutTest, PreferredSizeComesFromTheFontMetrics) {
  engine::TextLayout one = LayoutText("开始游戏", style_);
  EXPECT_NEAR(one.preferredWidth, 4 * Advance(U'开'), 0.01);
  EXPECT_NEAR(one.preferredHeight, font_->Line(20).lineHeight, 0.01);
  ASSERT_EQ(one.glyphs.size(), 4u);
  EXPECT_NEAR(one.glyphs[1].x, Advance(U'开'), 0.01);

  style_.bold = true;
  EXPECT_GT(LayoutText("开始游戏", style_).preferredWidth, one.preferredWidth);
  // Back to the regular weight, so that the two-line height below can be compared with the regular
  // layout in `one`.
  style_.bold = false;
  style_.lineSpacing = 1.5f;
  engine::TextLayout two = LayoutText("a\nb", style_);
  EXPECT_EQ(two.lines.size(), 2u);
  // Spacing stretches the step between lines, not the first line: 1 + 1.5 = 2.5 line heights.
  EXPECT_NEAR(two.preferredHeight, one.lineHeight * 2.5f, 0.01);
  EXPECT_TRUE(LayoutText("", style_).glyphs.empty());
  style_.font = nullptr;
  EXPECT_TRUE(LayoutText("abc", style_).glyphs.empty());
}

TEST_F(TextLayoutTest, CjkWrapsBetweenCharactersAndLatinBetweenWords) {
  // Room for three ideographs and a half, so seven characters split 3 + 3 + 1.
  style_.wrapWidth = 3.5f * Advance(U'一');
  engine::TextLayout cjk = LayoutText("一二三四五六七", style_);
  ASSERT_EQ(cjk.lines.size(), 3u);
  EXPECT_EQ(LineText(cjk, 0), "一二三");
  EXPECT_EQ(LineText(cjk, 2), "七");

  float helloWorld = LayoutText("hello world", TextStyle{font_, 20}).preferredWidth;
  style_.wrapWidth = helloWorld + 2;
  engine::TextLayout latin = LayoutText("hello world again", style_);
  ASSERT_EQ(latin.lines.size(), 2u);
  EXPECT_EQ(LineText(latin, 0), "hello world ");  // the space stays, trailing, on the first line
  EXPECT_EQ(LineText(latin, 1), "again");
  // The trailing space has a glyph on the line but does not count towards its width.
  EXPECT_NEAR(latin.lines[0].width, helloWorld, 0.01);

  // A word longer than the line breaks inside it rather than overflowing.
  style_.wrapWidth = Advance(U'w') * 3.5f;
  // Three and a half widths hold three letters, so seven give 3 + 3 + 1 lines.
  engine::TextLayout longWord = LayoutText("wwwwwww", style_);
  EXPECT_EQ(longWord.lines.size(), 3u);
  for (auto& line : longWord.lines) EXPECT_LE(line.width, style_.wrapWidth + 0.01f);

  // Latin after CJK may break at the script change.
  style_.wrapWidth = 2.5f * Advance(U'中');
  // The two ideographs use 2 of the 2.5 widths; no letter of "ab" is pulled up to fill the rest.
  EXPECT_EQ(LineText(LayoutText("中文ab", style_), 0), "中文");
}

TEST_F(TextLayoutTest, ClosingPunctuationNeverStartsALine) {
  // Each line is a little narrower than three ideographs and the mark after them.
  const float cjk = Advance(U'一');
  // In the first case three ideographs fit in 3.5 widths but the comma would be the fourth, so the
  // break moves back one glyph and leaves two on the first line.
  struct Case {
    const char* text;
    float width;
    const char* first;
    const char* second;
  } cases[] = {
      {"一二三，四", 3.5f * cjk, "一二", "三，四"},  // a full-width comma goes down with the glyph before it
      {"一二三,四", 3 * cjk + Advance(U',') / 2, "一二", "三,四"},  // so does an ASCII one after CJK
      {"一二三。", 3.5f * cjk, "一二", "三。"},
      {"一二三四五", 3.5f * cjk, "一二三", "四五"},  // no punctuation: the plain break
  };
  for (const Case& c : cases) {
    style_.wrapWidth = c.width;
    engine::TextLayout l = LayoutText(c.text, style_);
    ASSERT_EQ(l.lines.size(), 2u) << c.text;
    EXPECT_EQ(LineText(l, 0), c.first) << c.text;
    EXPECT_EQ(LineText(l, 1), c.second) << c.text;
  }
  // Where a line holds a single glyph, the mark cannot go down with it: it starts the next line
  // (nothing is lost and the layout ends).
  style_.wrapWidth = 1.5f * Advance(U'一');
  engine::TextLayout tight = LayoutText("一，二", style_);
  ASSERT_EQ(tight.lines.size(), 3u);
  EXPECT_EQ(LineText(tight, 1), "，");
  EXPECT_EQ(tight.glyphs.size(), 3u);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
  engine::Vec2 box(400, 200);
  float w = LayoutText("ok", style_).preferredWidth;
  float h = LayoutText("ok", style_).preferredHeight;
  struct Case {
    engine::TextAnchor a;
    float x, top;
  };
  // Free space is 400 - w across and 200 - h down: none of it goes before the text at the upper
  // left, half in the middle, all at the lower right.
  const Case cases[] = {{engine::TextAnchor::UpperLeft, 0, 0},
                        {engine::TextAnchor::MiddleCenter, (400 - w) / 2, (200 - h) / 2},
                        {engine::TextAnchor::LowerRight, 400 - w, 200 - h}};
  float ascender = font_->Line(20).ascender;
  for (const Case& c : cases) {
    style_.alignment = c.a;
    engine::TextLayout l = LayoutText("ok", style_, box);
    ASSERT_FALSE(l.glyphs.empty());
    EXPECT_NEAR(l.glyphs[0].x, c.x, 0.01) << int(c.a);
    // A glyph's y is its baseline, measured downwards, hence the ascender on top of the line's top
    // edge.
    EXPECT_NEAR(l.glyphs[0].y, c.top + ascender, 0.01) << int(c.a);
  }
}

TEST_F(TextLayoutTest, MissingGlyphsAndBadUtf8DoNotBreakTheLayout) {
  // "b" is a separate literal because a hex escape takes every hex digit after it and would read
  // \xfeb.
  engine::TextLayout l = LayoutText(std::string("a\xff\xfe") + "b", style_);
  EXPECT_GE(l.glyphs.size(), 2u);
  EXPECT_GT(l.preferredWidth, 0);
  // These are the first two bytes of a three-byte sequence; each stray byte becomes its own
  // U+FFFD.
  EXPECT_EQ(engine::DecodeUtf8("\xe4\xb8"), std::u32string(2, char32_t(0xFFFD)));
}

TEST(FontTest, GameFontIsCjkWithALatinFallbackAndRasterises) {
  auto f = engine::Font::Load("gameFont");
  ASSERT_NE(f, nullptr);
  EXPECT_NE(f->file(0).find("wqy"), std::string::npos);
  EXPECT_EQ(f, engine::Font::Load("gameFont"));  // cached
  engine::GlyphMetrics g = f->Glyph(U'游', 32, false);
  ASSERT_TRUE(g.found);
  engine::GlyphBitmap bm = f->Rasterize(g, 32, false);
  EXPECT_GT(bm.width, 10);
  EXPECT_EQ(bm.pixels.size(), size_t(bm.width) * bm.height);
  // A space has metrics but no ink, so callers must expect an empty bitmap for a glyph that was
  // found.
  EXPECT_TRUE(f->Rasterize(f->Glyph(U' ', 32, false), 32, false).pixels.empty());
  EXPECT_NE(engine::Font::Load("Arial.ttf"), nullptr);
  EXPECT_EQ(engine::Font::Load("No Such Family 123"), nullptr);
}

TEST(PictureCatalogTest, ReadsNativeSizesAndLogsAMissingPictureOnce) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  auto dir = std::filesystem::temp_directory_path() / ("kivaro-pictures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "ui");
  std::ofstream(dir / "ui" / "panel.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"320\" height=\"96\"/>";
  std::ofstream(dir / "ui" / "boxonly.svg") << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 40 20\"/>";
  std::ofstream(dir / "ui" / "broken.svg") << "<svg";
  std::string old = engine::PictureCatalog::root();
  engine::PictureCatalog::SetRoot(dir.string());
  std::vector<std::string> logged;
  // The sink writes to a local vector, so the previous one, returned here, must be back in place
  // before the test returns. The checks are EXPECTs, which do not return early, so the clean-up is
  // reached even when one fails.
  auto sink = engine::SetLogSink([&](const std::string& l) { logged.push_back(l); });

  EXPECT_EQ(engine::PictureCatalog::NativeSize("ui/panel"), engine::Vec2(320, 96));
  EXPECT_EQ(engine::PictureCatalog::NativeSize("ui/boxonly"), engine::Vec2(40, 20));
  EXPECT_FALSE(engine::PictureCatalog::NativeSize("ui/broken"));
  EXPECT_FALSE(engine::PictureCatalog::NativeSize("ui/none"));
  EXPECT_FALSE(engine::PictureCatalog::NativeSize("ui/none"));
  EXPECT_FALSE(engine::PictureCatalog::NativeSize("../ui/panel"));
  // Four lookups fail but only three lines are logged: the second request for "ui/none" adds none.
  EXPECT_EQ(logged.size(), 3u);

  engine::SetLogSink(sink);
  engine::PictureCatalog::SetRoot(old);
  std::filesystem::remove_all(dir);
}

}  // namespace
