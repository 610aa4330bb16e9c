#pragma once
// The one place that sets the language the game shows. At start: `--lang` when given, else the
// save's choice, else English for a system language beginning with "en" and Chinese for any
// other or none. The settings switch saves the player's choice. Setting it reaches the text
// table and the picture catalogue; the screens on show are rebuilt by their caller.
#include <optional>
#include <string>
#include <string_view>

#include "game/common/lang.h"

namespace game {

struct StorageBase;

class LangChoice {
 public:
  // What the start knows besides the save: the language forced by `--lang`, and the system's
  // language tag ("en_GB.UTF-8", "en-US", "zh_CN"...; empty when it must not count, as in
  // tests and scripted runs). Kept until the next call or Reset.
  static void SetStartHints(std::optional<Lang> forced, std::string systemLanguage);
  static void Reset();

  // The language of a system tag: English for one beginning with "en", else Chinese.
  static Lang OfSystemLanguage(std::string_view tag);
  // The language to start in, for this save and the hints.
  static Lang AtStart(const StorageBase& save);
  // Shows `lang` from now on (texts and pictures); does not touch the save.
  static void Apply(Lang lang);
  // The player's choice: saved in `save.lang` and applied. The caller writes the file.
  static void Choose(StorageBase& save, Lang lang);
};

}  // namespace game
