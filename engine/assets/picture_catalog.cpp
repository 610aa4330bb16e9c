/*
 * Maps picture names to SVG files and remembers both the chosen path and the measured size,
 * missing pictures included. A name resolves first in the current language's own folder beside the
 * root, then in the shared one; NativeSize builds on that path. Root, language, caches and a
 * generation counter are function-local statics shared across calls. Changing the root or the
 * language drops the caches and raises the counter, while ClearCache alone leaves the counter as
 * it was.
 */
#include "engine/assets/picture_catalog.h"

#include <filesystem>

#include "engine/assets/picture_size.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::string& Root() {
#ifdef KIVARO_ASSET_DIR
  static std::string root = std::string(KIVARO_ASSET_DIR) + "/images";
#else
  static std::string root = "assets/images";
#endif
  return root;
}

std::map<std::string, std::optional<Vec2>>& Cache() {
  static std::map<std::string, std::optional<Vec2>> cache;
  return cache;
}

std::string& Language() {
  static std::string code;
  return code;
}

// Per name: the file PathOf gives in the current language (a look at the folder once per name).
std::map<std::string, std::string, std::less<>>& Paths() {
  static std::map<std::string, std::string, std::less<>> paths;
  return paths;
}

uint64_t& Generation() {
  static uint64_t generation = 0;
  return generation;
}

bool IsLanguageCode(const std::string& code) {
  if (code.empty()) return false;
  for (char c : code)
    if (c < 'a' || c > 'z') return false;
  return true;
}

}  // namespace

std::string PictureCatalog::PathOf(const std::string& name) {
  std::string shared = Root() + "/" + name + ".svg";
  if (Language().empty()) return shared;
  if (auto it = Paths().find(name); it != Paths().end()) return it->second;
  // With root "assets/images" and language "en", "ui/coin" tries assets/images-en/ui/coin.svg and
  // otherwise falls back to assets/images/ui/coin.svg.
  std::string own = Root() + "-" + Language() + "/" + name + ".svg";
  std::error_code ec;
  // A name climbing out of the images folder has no file of its own language.
  bool mine = name.find("..") == std::string::npos && std::filesystem::is_regular_file(own, ec);
  return Paths()[name] = mine ? own : shared;
}

void PictureCatalog::SetRoot(const std::string& folder) {
  Root() = folder;
  ClearCache();
  ++Generation();
}

const std::string& PictureCatalog::root() { return Root(); }

void PictureCatalog::ClearCache() {
  Cache().clear();
  Paths().clear();
}

void PictureCatalog::SetLanguage(const std::string& code) {
  // The default set is held as an empty code, which lets PathOf skip the folder check.
  std::string next = code == "zh" ? std::string() : code;
  if (!next.empty() && !IsLanguageCode(next)) {
    Log("picture: no language '" + code + "'; the shared pictures are used");
    next.clear();
  }
  // Setting the same language again keeps the caches and the generation.
  if (next == Language()) return;
  Language() = next;
  ClearCache();
  ++Generation();
}

const std::string& PictureCatalog::language() {
  static const std::string zh = "zh";
  return Language().empty() ? zh : Language();
}

uint64_t PictureCatalog::generation() { return Generation(); }

std::optional<Vec2> PictureCatalog::NativeSize(const std::string& name) {
  if (auto it = Cache().find(name); it != Cache().end()) return it->second;
  std::optional<Vec2> size;
  // A name climbing out of the images folder is not a picture.
  if (!name.empty() && name.find("..") == std::string::npos && name.front() != '/') {
    std::string file = PathOf(name);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) size = ReadSvgSize(file);
  }
  if (!size) Log("picture: no picture '" + name + "'");
  // A nullopt is stored too, so a missing picture is logged once and a file added later stays
  // unseen until the caches are cleared.
  Cache()[name] = size;
  return size;
}

}  // namespace engine
