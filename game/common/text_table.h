#pragma once
// Every text the game shows, in Chinese and English, read from assets/texts.tsv: a first line
// "id<TAB>zh<TAB>en", then one line per text, sorted by id. Inside a cell "\n" is a line break,
// "\t" a tab and "\\" a backslash. Texts with numbers in them carry "{0}", "{1}"... where each
// language wants them; the numbers keep the formatting their callers give them.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/common/lang.h"

namespace game {

// One text in both languages, indexed by Lang.
using TextPair = std::array<std::string, 2>;
using TextMap = std::map<std::string, TextPair, std::less<>>;

class TextTable {
 public:
  // Reads a table's contents into `out`. A line that is not three cells, a cell that ends in
  // a lone backslash, or an id seen before is left out and described in `problems` (one
  // entry per line, "line N: ..."); a wrong header is a problem too.
  static TextMap Parse(std::string_view contents, std::vector<std::string>* problems);
  // A cell's text with its escapes turned into the characters.
  static std::string Unescape(std::string_view cell, bool* ok);

  // The game's table (read from the assets on first use).
  static const TextMap& Table();
  // Replaces the game's table (tests); Reload reads the file again.
  static void Use(TextMap table);
  static void Reload();

  // The language texts are shown in. Chinese until something sets it.
  static Lang Current();
  static void SetCurrent(Lang lang);

  // Every way `shown` reads in any language: itself and, for each text of the table equal to
  // it in one language, the same text in the others.
  static std::vector<std::string> AllReadings(std::string_view shown);
};

// The text `id` in the current language. An id the table lacks shows as the id itself, with
// one log line; an English cell left empty falls back to the Chinese one.
const std::string& Text(std::string_view id);
// The text `id` with "{0}", "{1}"... replaced by `args` in order ("{{" stands for "{").
std::string FormatText(std::string_view id, const std::vector<std::string>& args);
// The same on a pattern itself.
std::string FormatPattern(std::string_view pattern, const std::vector<std::string>& args);

}  // namespace game
