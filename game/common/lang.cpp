/*
 * Converts between languages and their codes; parsing matches exactly, so "EN" gives nullopt.
 */
#include "game/common/lang.h"

namespace game {

const char* LangCode(Lang lang) { return lang == Lang::En ? "en" : "zh"; }

std::optional<Lang> ParseLangCode(std::string_view code) {
  if (code == "zh") return Lang::Zh;
  if (code == "en") return Lang::En;
  return std::nullopt;
}

}  // namespace game
