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

}  // namespace

std::string PictureCatalog::PathOf(const std::string& name) { return Root() + "/" + name + ".svg"; }

void PictureCatalog::SetRoot(const std::string& folder) {
  Root() = folder;
  ClearCache();
}

const std::string& PictureCatalog::root() { return Root(); }

void PictureCatalog::ClearCache() { Cache().clear(); }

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
  Cache()[name] = size;
  return size;
}

}  // namespace engine
