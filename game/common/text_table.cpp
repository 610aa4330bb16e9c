/*
 * Reads the text table from its file and hands out texts in the current language, filling in
 * numbered placeholders. Parse splits the contents into lines and cells and Unescape decodes each
 * text; Table triggers this on first use, and Text and AllReadings get their data through it. One
 * shared State holds the table, the language and the ids not found. Text returns references into
 * that state, so one taken from the table must not be kept across Use or Reload.
 */
#include "game/common/text_table.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/assets/prefab_loader.h"
#include "engine/core/log.h"

namespace game {
namespace {

struct State {
  bool loaded = false;
  TextMap table;
  Lang current = Lang::Zh;
  // Ids the table lacks, kept so Text can hand out a reference to them; each logged once.
  std::set<std::string, std::less<>> missing;
};

State& S() {
  static State s;
  return s;
}

TextMap ReadFile() {
  const std::string path = engine::PrefabLoader::AssetRoot() + "/texts.tsv";
  // Binary mode leaves line endings untouched on every platform; Parse removes the carriage return
  // itself.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    engine::Log("texts: cannot read " + path + "; every text shows its id");
    return {};
  }
  std::ostringstream all;
  all << in.rdbuf();
  std::vector<std::string> problems;
  TextMap table = TextTable::Parse(all.str(), &problems);
  for (const std::string& p : problems) engine::Log("texts: " + path + " " + p);
  return table;
}

}  // namespace

std::string TextTable::Unescape(std::string_view cell, bool* ok) {
  std::string out;
  out.reserve(cell.size());
  *ok = true;
  for (size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\') {
      out += cell[i];
      continue;
    }
    if (i + 1 >= cell.size()) {
      *ok = false;
      break;
    }
    const char n = cell[++i];
    if (n == 'n') out += '\n';
    else if (n == 't') out += '\t';
    else if (n == '\\') out += '\\';
    else {
      *ok = false;
      // An unknown escape is kept as written, but the cell still counts as bad, and Parse then
      // drops its line.
      out += '\\';
      out += n;
    }
  }
  return out;
}

TextMap TextTable::Parse(std::string_view contents, std::vector<std::string>* problems) {
  TextMap out;
  auto problem = [&](size_t line, const std::string& what) {
    if (problems) problems->push_back("line " + std::to_string(line) + ": " + what);
  };
  size_t lineNo = 0;
  size_t at = 0;
  while (at < contents.size()) {
    size_t end = contents.find('\n', at);
    if (end == std::string_view::npos) end = contents.size();
    std::string_view line = contents.substr(at, end - at);
    // If the last line has no line break, this goes one past the size and the loop ends.
    at = end + 1;
    // Counted before blank lines are skipped, so reported numbers match the file.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (lineNo == 1) {
      if (line != "id\tzh\ten") problem(lineNo, "the header is not id, zh, en");
      continue;
    }
    if (line.empty()) continue;
    std::vector<std::string_view> cells;
    // Empty cells are kept: an id, two tabs and an English text give three cells, the middle one
    // empty, and the line is accepted.
    for (size_t from = 0;;) {
      size_t tab = line.find('\t', from);
      cells.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
      if (tab == std::string_view::npos) break;
      from = tab + 1;
    }
    if (cells.size() != 3 || cells[0].empty()) {
      problem(lineNo, "expected an id and two texts separated by tabs");
      continue;
    }
    TextPair pair;
    bool good = true;
    for (int c = 0; c < 2; ++c) {
      bool ok = true;
      pair[c] = Unescape(cells[c + 1], &ok);
      good = good && ok;
    }
    if (!good) {
      problem(lineNo, "a backslash that is not \\n, \\t or \\\\ in '" + std::string(cells[0]) + "'");
      continue;
    }
    // emplace leaves an existing entry alone, so the first line with an id wins.
    if (!out.emplace(std::string(cells[0]), std::move(pair)).second)
      problem(lineNo, "the id '" + std::string(cells[0]) + "' is there twice");
  }
  return out;
}

const TextMap& TextTable::Table() {
  State& s = S();
  if (!s.loaded) {
    s.table = ReadFile();
    // Set even if the file could not be read, so the empty table stands until Use or Reload
    // instead of every lookup trying the file again.
    s.loaded = true;
  }
  return s.table;
}

void TextTable::Use(TextMap table) {
  S().table = std::move(table);
  S().loaded = true;
}

// Reads at once, not at the next lookup. The language and the ids already logged as missing are
// kept.
void TextTable::Reload() {
  S().loaded = false;
  Table();
}

Lang TextTable::Current() { return S().current; }
void TextTable::SetCurrent(Lang lang) { S().current = lang; }

std::vector<std::string> TextTable::AllReadings(std::string_view shown) {
  std::vector<std::string> out{std::string(shown)};
  // Several ids may share a text, so the whole table is scanned, and the search in `out` keeps
  // repeats away.
  for (const auto& [id, pair] : Table()) {
    if (pair[0] != shown && pair[1] != shown) continue;
    for (const std::string& reading : pair)
      if (!reading.empty() && std::find(out.begin(), out.end(), reading) == out.end()) out.push_back(reading);
  }
  return out;
}

const std::string& Text(std::string_view id) {
  const TextMap& table = TextTable::Table();
  auto it = table.find(id);
  if (it != table.end()) {
    const TextPair& pair = it->second;
    // The enum value is the index, Zh 0 and En 1, which makes pair[0] the Chinese fallback.
    const std::string& text = pair[static_cast<size_t>(TextTable::Current())];
    return text.empty() ? pair[0] : text;
  }
  State& s = S();
  auto m = s.missing.find(id);
  if (m == s.missing.end()) {
    engine::Log("texts: no text '" + std::string(id) + "' in the table; showing the id");
    // Set elements do not move when others are added, so references returned earlier stay valid.
    m = s.missing.emplace(id).first;
  }
  return *m;
}

// Works in one pass and does not rescan inserted arguments, so braces inside them stay as they
// are. "{1}/{0}" with "5" and "3" gives "3/5".
std::string FormatPattern(std::string_view pattern, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(pattern.size() + 16);
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
      out += '{';
      ++i;
      continue;
    }
    if (c == '{') {
      size_t close = pattern.find('}', i);
      size_t n = 0;
      bool number = close != std::string_view::npos && close > i + 1;
      for (size_t k = i + 1; number && k < close; ++k) {
        // Allows three digits at most, since a fourth has k - i = 4; this also keeps n small.
        if (pattern[k] < '0' || pattern[k] > '9' || k - i > 3) number = false;
        else n = n * 10 + static_cast<size_t>(pattern[k] - '0');
      }
      // Without a matching argument the placeholder stays as written: "{1}" with one argument
      // remains "{1}".
      if (number && n < args.size()) {
        out += args[n];
        i = close;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::string FormatText(std::string_view id, const std::vector<std::string>& args) {
  return FormatPattern(Text(id), args);
}

}  // namespace game
