#pragma once
// The game's two languages. Chinese is the default; English is the second.
#include <optional>
#include <string_view>

namespace game {

enum class Lang { Zh, En };

// "zh" or "en".
const char* LangCode(Lang lang);
// The language of a code ("zh", "en"); nullopt for anything else, "" included.
std::optional<Lang> ParseLangCode(std::string_view code);

}  // namespace game
