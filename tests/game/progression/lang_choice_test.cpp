// Which language the game starts in and what the settings switch keeps.
#include "game/progression/lang_choice.h"

#include <gtest/gtest.h>

#include "game/common/text_table.h"
#include "game/progression/storage_base.h"

namespace {

using game::Lang;
using game::LangChoice;

class LangChoiceTest : public ::testing::Test {
 protected:
  // The start hints and the shown language belong to LangChoice, not to the fixture, so both are
  // put back here. Otherwise a test that ends on English would hand it to the next one.
  void TearDown() override {
    LangChoice::Reset();
    LangChoice::Apply(Lang::Zh);
  }
};

// The tag counts as English when it begins with "en" in either case, whatever follows. The match
// starts at the first character: " en" is not trimmed, "e" is too short, and both fall to Chinese
// like any other language.
TEST_F(LangChoiceTest, SystemLanguagesBeginningWithEnPickEnglish) {
  struct Case {
    const char* tag;
    Lang lang;
  };
  const Case cases[] = {
      {"en_US.UTF-8", Lang::En}, {"en_GB", Lang::En},      {"en", Lang::En},         {"en-US", Lang::En},
      {"EN-gb", Lang::En},       {"en@euro", Lang::En},    {"zh_CN.UTF-8", Lang::Zh}, {"zh-TW", Lang::Zh},
      {"C", Lang::Zh},           {"POSIX", Lang::Zh},      {"C.UTF-8", Lang::Zh},    {"", Lang::Zh},
      {"e", Lang::Zh},           {"de_DE.UTF-8", Lang::Zh}, {"fr", Lang::Zh},        {" en", Lang::Zh},
  };
  for (const Case& c : cases) EXPECT_EQ(LangChoice::OfSystemLanguage(c.tag), c.lang) << "'" << c.tag << "'";
}

TEST_F(LangChoiceTest, ForcedThenSavedThenSystem) {
  struct Case {
    std::optional<Lang> forced;
    const char* saved;
    const char* system;
    Lang start;
  };
  const Case cases[] = {
      {std::nullopt, "", "", Lang::Zh},
      {std::nullopt, "", "en_US.UTF-8", Lang::En},
      {std::nullopt, "", "zh_CN.UTF-8", Lang::Zh},
      {std::nullopt, "zh", "en_US.UTF-8", Lang::Zh},  // the player's choice beats the system
      {std::nullopt, "en", "C", Lang::En},
      {Lang::Zh, "en", "en_US.UTF-8", Lang::Zh},  // --lang beats both
      {Lang::En, "zh", "", Lang::En},
  };
  for (const Case& c : cases) {
    // Hints stay in force until replaced, so each row sets both, an absent forced language
    // included.
    LangChoice::SetStartHints(c.forced, c.system);
    game::StorageBase save;
    save.lang = c.saved;
    EXPECT_EQ(LangChoice::AtStart(save), c.start) << "saved '" << c.saved << "', system '" << c.system << "'";
  }
  // The last row left English forced. If Reset kept it, the check below would get En instead of
  // Zh.
  LangChoice::Reset();
  game::StorageBase save;
  EXPECT_EQ(LangChoice::AtStart(save), Lang::Zh) << "no hints after a reset";
}

TEST_F(LangChoiceTest, AChoiceIsSavedAndShown) {
  game::StorageBase save;
  LangChoice::Choose(save, Lang::En);
  EXPECT_EQ(save.lang, "en");
  EXPECT_EQ(game::TextTable::Current(), Lang::En);
  // Switching back shows that the saved code and the text table move together in both directions.
  LangChoice::Choose(save, Lang::Zh);
  EXPECT_EQ(save.lang, "zh");
  EXPECT_EQ(game::TextTable::Current(), Lang::Zh);
}

}  // namespace
