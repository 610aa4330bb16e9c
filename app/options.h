#pragma once
// The command line of kivaro. The game itself reads none of it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  std::string dataDir;
  int windowWidth = 0, windowHeight = 0;  // 0: default
  bool headless = false;
  std::optional<int64_t> clockMs;
  std::optional<uint64_t> seed;
  std::optional<int64_t> frames;
  bool verbose = false;
  bool gallery = false;
  std::string script;      // file, or "-" for standard input
  std::string screenshot;  // PNG path
  std::string ads = "instant";
  std::optional<int> autoplay;
  bool autoplaySpend = false;  // --autoplay-spend: the bot spends the save's winnings
  std::string record;  // --record FILE
  std::string replay;  // --replay FILE
  std::string frameLog;  // --frame-log FILE: a line per shown frame (app/frame_log.h)
  std::string lang;      // --lang zh|en: the language shown, whatever the save and the system say
  bool help = false;
};

// Parses argv. On a bad or unknown option returns nullopt and sets `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string* error);
std::string UsageText();

// Options that the current build does not offer yet are refused with a clear message.
bool IsOptionAvailable(const std::string& name);
void MarkOptionAvailable(const std::string& name);

}  // namespace app
