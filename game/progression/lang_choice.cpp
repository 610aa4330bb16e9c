/*
 * Resolves the display language from hints kept in one function-local static record and from the
 * save. AtStart only returns an answer; nothing changes on screen until that answer goes through
 * Apply.
 */
#include "game/progression/lang_choice.h"

#include "engine/assets/picture_catalog.h"
#include "engine/core/log.h"
#include "game/common/text_table.h"
#include "game/progression/storage_base.h"

namespace game {
namespace {

struct Hints {
  std::optional<Lang> forced;
  std::string system;
};

Hints& H() {
  static Hints h;
  return h;
}

}  // namespace

void LangChoice::SetStartHints(std::optional<Lang> forced, std::string systemLanguage) {
  H() = {forced, std::move(systemLanguage)};
}

void LangChoice::Reset() { H() = {}; }

Lang LangChoice::OfSystemLanguage(std::string_view tag) {
  // "en", "en_US.UTF-8", "en-GB", in either case.
  const bool en = tag.size() >= 2 && (tag[0] == 'e' || tag[0] == 'E') && (tag[1] == 'n' || tag[1] == 'N');
  return en ? Lang::En : Lang::Zh;
}

Lang LangChoice::AtStart(const StorageBase& save) {
  const Hints& h = H();
  if (h.forced) return *h.forced;
  // A saved code that does not parse falls through to the system tag.
  if (std::optional<Lang> saved = ParseLangCode(save.lang)) return *saved;
  return OfSystemLanguage(h.system);
}

void LangChoice::Apply(Lang lang) {
  // The text table's language stands for the picture catalogue's too, so the two must be switched
  // together.
  if (TextTable::Current() == lang) return;
  engine::LogDebug(std::string("language: ") + LangCode(lang));
  TextTable::SetCurrent(lang);
  engine::PictureCatalog::SetLanguage(LangCode(lang));
}

void LangChoice::Choose(StorageBase& save, Lang lang) {
  // Written even when Apply has nothing to switch, so a language that came from the system tag
  // becomes a saved choice.
  save.lang = LangCode(lang);
  Apply(lang);
}

}  // namespace game
