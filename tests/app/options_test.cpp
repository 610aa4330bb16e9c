/*
 * Passes argument lists, without the program's name, straight to ParseOptions. A table of wrong
 * command lines must each give no value and an error text that points at the trouble. A long
 * correct one must come back with its values in the right fields, and both languages must be
 * accepted.
 */
#include "app/options.h"

#include <gtest/gtest.h>

using app::ParseOptions;

TEST(Options, BadCommandLinesAreRefusedWithAReason) {
  struct Case {
    std::vector<std::string> args;
    // A part of the message, so the wording around it may change. The cases cover missing values,
    // malformed ones, and options that clash or need another. Both large --clock values fit a
    // signed 64-bit number, so it is the range check that must refuse them, not the reading of
    // digits.
    const char* mentions;
  } cases[] = {
      {{"--bogus"}, "unknown option"},
      {{"--frames"}, "needs a value"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "12x"}, "--frames"},
      {{"--window", "540"}, "WxH"},
      {{"--window", "0x960"}, "WxH"},
      {{"--seed", "abc"}, "--seed"},
      {{"--ads", "sometimes"}, "instant, demo or none"},
      {{"--clock", "5"}, "--clock needs --headless"},
      {{"--headless", "--clock", "-1"}, "--clock expects"},
      {{"--headless", "--clock", "4000000000000000001"}, "--clock expects"},
      {{"--headless", "--clock", "9223372036854775807"}, "--clock expects"},
      {{"--headless", "--screenshot", "a.png"}, "--headless"},
      {{"--autoplay", "0"}, "level number"},
      {{"--replay", "r.jsonl", "--autoplay", "1"}, "--replay plays a record alone"},
      {{"--replay", "r.jsonl", "--script", "s.txt"}, "--replay plays a record alone"},
      {{"--autoplay", "1", "--script", "s.txt"}, "--autoplay takes no --script"},
      {{"--record"}, "needs a value"},
      {{"--autoplay-spend", "--headless"}, "--autoplay-spend needs --autoplay"},
      {{"--frame-log"}, "needs a value"},
      {{"--headless", "--frame-log", "f.log"}, "--frame-log"},
      {{"--lang"}, "needs a value"},
      {{"--lang", "fr"}, "--lang expects zh or en"},
      {{"--lang", "EN"}, "--lang expects zh or en"},
      {{"--lang", ""}, "--lang expects zh or en"},
      {{"--lang", "zh-CN"}, "--lang expects zh or en"},
  };
  for (const Case& c : cases) {
    // New for each case, so a message left by the case before cannot pass for this one.
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, &error).has_value()) << c.args[0];
    EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
  }
}

TEST(Options, GoodCommandLineIsReadWhole) {
  std::string error;
  auto o = ParseOptions({"--headless", "--clock", "1767225600000", "--seed", "9", "--frames", "100", "--data-dir",
                         "/tmp/k", "--window", "540x960", "--ads", "demo", "--verbose"},
                        &error);
  ASSERT_TRUE(o.has_value()) << error;
  EXPECT_TRUE(o->headless);
  // This value needs more than 32 bits, so a narrower number on the way would show here.
  EXPECT_EQ(*o->clockMs, 1767225600000);
  EXPECT_EQ(*o->seed, 9u);
  EXPECT_EQ(*o->frames, 100);
  EXPECT_EQ(o->dataDir, "/tmp/k");
  // The single text 540x960 fills two fields, the width first.
  EXPECT_EQ(o->windowWidth, 540);
  EXPECT_EQ(o->windowHeight, 960);
  EXPECT_EQ(o->ads, "demo");
  EXPECT_TRUE(o->verbose);
  EXPECT_EQ(o->lang, "") << "no --lang: the save or the system decides";
  for (const char* lang : {"zh", "en"}) {
    auto l = ParseOptions({"--lang", lang}, &error);
    ASSERT_TRUE(l.has_value()) << error;
    EXPECT_EQ(l->lang, lang);
  }
}
