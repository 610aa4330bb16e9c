// The text table: reading its file format, the current language, missing ids and texts
// with numbers in them.
#include "game/common/text_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

using game::Lang;
using game::TextMap;
using game::TextTable;

// Puts the game's own table back after a test that replaced it or switched the language.
class TextTableTest : public ::testing::Test {
 protected:
  void TearDown() override {
    TextTable::SetCurrent(Lang::Zh);
    TextTable::Reload();
    // The missing-id test installs a sink that writes to its own local vector, so it must not stay
    // in place for the next test.
    engine::SetLogSink(nullptr);
  }
};

TEST_F(TextTableTest, ReadsCellsWithTheirEscapes) {
  struct Case {
    const char* line;  // after the header
    const char* zh;
    const char* en;
  };
  // The C++ literals are escaped once more than the file: \\n here is a backslash and an n in the
  // file, which Parse turns into a line break. Four backslashes before the n are two in the file
  // and give one plain backslash, leaving the n a letter. An empty last cell is allowed, and the
  // carriage return of a CRLF ending is dropped.
  const Case cases[] = {
      {"a.b\t确定\tOK", "确定", "OK"},
      {"a.b\t两行\\n文字\tTwo\\nlines", "两行\n文字", "Two\nlines"},
      {"a.b\t\\t前\t\\\\n is no break", "\t前", "\\n is no break"},
      {"a.b\t末尾\\\\\tends \\\\", "末尾\\", "ends \\"},
      {"a.b\t空英文\t", "空英文", ""},
      {"a.b\tCRLF\tline\r", "CRLF", "line"},
      {"a.b\t{0}连击\t{0} Combo", "{0}连击", "{0} Combo"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    TextMap t = TextTable::Parse(std::string("id\tzh\ten\n") + c.line + "\n", &problems);
    EXPECT_TRUE(problems.empty()) << c.line << ": " << (problems.empty() ? "" : problems[0]);
    // Stops here if the id is absent, because at() below would throw.
    ASSERT_EQ(t.count("a.b"), 1u) << c.line;
    EXPECT_EQ(t.at("a.b")[0], c.zh) << c.line;
    EXPECT_EQ(t.at("a.b")[1], c.en) << c.line;
  }
}

TEST_F(TextTableTest, ABadLineIsLeftOutAndNamedTheRestIsRead) {
  struct Case {
    const char* line;
    const char* problem;  // a part of the message
  };
  // The first three have the wrong number of cells or an empty id; the next two have an unknown
  // escape and a backslash with nothing after it. The last is valid itself and turns the good line
  // after it into the duplicate.
  const Case cases[] = {
      {"x.y\tonly two", "line 2: expected an id and two texts"},
      {"x.y\ta\tb\tc", "line 2: expected an id and two texts"},
      {"\ta\tb", "line 2: expected an id and two texts"},
      {"x.y\t坏\\q\tbad", "line 2: a backslash"},
      {"x.y\t尾\tends in \\", "line 2: a backslash"},
      {"good.id\t又\tagain", "line 3: the id 'good.id' is there twice"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> problems;
    TextMap t = TextTable::Parse(std::string("id\tzh\ten\n") + c.line + "\ngood.id\t好\tgood\n", &problems);
    ASSERT_EQ(problems.size(), 1u) << c.line;
    EXPECT_NE(problems[0].find(c.problem), std::string::npos) << problems[0];
    ASSERT_EQ(t.count("good.id"), 1u) << c.line;
    // rfind from position 0 can match only at the start, so this picks out the duplicate case.
    if (std::string(c.line).rfind("good.id", 0) == 0) {
      EXPECT_EQ(t.at("good.id")[0], "又") << "the first of two lines of one id is kept";
    } else {
      EXPECT_EQ(t.at("good.id")[1], "good");
      EXPECT_EQ(t.count("x.y"), 0u) << c.line;
    }
  }
  std::vector<std::string> problems;
  // The row below the header is well formed, so the single problem comes from the header's column
  // names alone.
  TextTable::Parse("key\tchinese\tenglish\na\tb\tc\n", &problems);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("line 1: the header"), std::string::npos);
}

TEST_F(TextTableTest, TheCurrentLanguagePicksTheColumnAndEmptyEnglishFallsBack) {
  // No language is set before the first lookup: it relies on Chinese being current, which TearDown
  // restores after each test.
  TextTable::Use({{"menu.ok", {"确定", "OK"}}, {"menu.half", {"只有中文", ""}}});
  EXPECT_EQ(game::Text("menu.ok"), "确定");
  TextTable::SetCurrent(Lang::En);
  EXPECT_EQ(game::Text("menu.ok"), "OK");
  EXPECT_EQ(game::Text("menu.half"), "只有中文");
}

TEST_F(TextTableTest, AMissingIdShowsItselfAndIsLoggedOnce) {
  std::vector<std::string> logged;
  engine::SetLogSink([&](const std::string& l) { logged.push_back(l); });
  // With an empty table every id is missing.
  TextTable::Use({});
  const std::string& first = game::Text("no.such.text");
  EXPECT_EQ(first, "no.such.text");
  EXPECT_EQ(game::Text("no.such.text"), "no.such.text");
  EXPECT_EQ(&game::Text("no.such.text"), &first) << "the reference stays valid";
  // Three lookups of the same id have been made by now, yet only one line is logged.
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("no.such.text"), std::string::npos);
  // The id itself serves as the pattern and has no placeholder, so the argument 3 does not appear.
  EXPECT_EQ(game::FormatText("no.such.count", {"3"}), "no.such.count");
}

TEST_F(TextTableTest, NumbersGoWhereEachPatternWantsThem) {
  struct Case {
    const char* pattern;
    std::vector<std::string> args;
    const char* shown;
  };
  // Placeholders go by index, so a pattern may reorder or repeat its values. A doubled opening
  // brace gives one literal brace, so {{0}} becomes {0}} and x is not put in; closing braces are
  // not paired. An index without a value, a name, empty braces and an unclosed brace stay as
  // written.
  const Case cases[] = {
      {"{0}连击", {"12"}, "12连击"},
      {"Combo {0}", {"12"}, "Combo 12"},
      {"波次：{0}/{1}", {"2", "4"}, "波次：2/4"},
      {"{1} of {0}", {"4", "2"}, "2 of 4"},
      {"{0}{0}", {"ab"}, "abab"},
      {"{{0}} stays", {"x"}, "{0}} stays"},
      {"{2} has no value", {"a"}, "{2} has no value"},
      {"{x} {} {", {"a"}, "{x} {} {"},
      {"通关{0}", {"[color=#07d1f1]3/11[/color]"}, "通关[color=#07d1f1]3/11[/color]"},
      {"{0}", {"{1}"}, "{1}"},  // a value is never read as a pattern
  };
  for (const Case& c : cases) EXPECT_EQ(game::FormatPattern(c.pattern, c.args), c.shown) << c.pattern;
}

TEST_F(TextTableTest, EveryReadingOfAShownText) {
  TextTable::Use({{"quit.confirm", {"确定", "OK"}}, {"other.confirm", {"确定", "Confirm"}}, {"x.y", {"取消", "Cancel"}}});
  using V = std::vector<std::string>;
  // Two ids share this Chinese text, so both English texts come back, while the text asked for
  // stands first and is listed once.
  EXPECT_EQ(TextTable::AllReadings("确定"), (V{"确定", "Confirm", "OK"}));
  EXPECT_EQ(TextTable::AllReadings("Cancel"), (V{"Cancel", "取消"}));
  // A text found in neither column has itself as its only reading.
  EXPECT_EQ(TextTable::AllReadings("Lv.4"), (V{"Lv.4"}));
}

}  // namespace
