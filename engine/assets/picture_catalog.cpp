/*
 * Turns picture names into SVG paths under one images folder and reads their native sizes with
 * librsvg. NativeSize answers from a cache that also remembers missing pictures, and changing the
 * folder empties it, since the same name then means another file.
 */
#include "engine/assets/picture_catalog.h"

#include <librsvg/rsvg.h>

#include <filesystem>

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

// Gives nullopt when the file does not load or has neither a pixel size nor a view box.
std::optional<Vec2> ReadSize(const std::string& file) {
  GError* error = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_file(file.c_str(), &error);
  if (!handle) {
    if (error) g_error_free(error);
    return std::nullopt;
  }
  double w = 0, h = 0;
  gboolean ok = rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h);
  if (!ok) {
    // No width and height attributes: fall back to the view box.
    gboolean hasW, hasH, hasViewBox;
    RsvgLength lw, lh;
    RsvgRectangle vb;
    rsvg_handle_get_intrinsic_dimensions(handle, &hasW, &lw, &hasH, &lh, &hasViewBox, &vb);
    // A view box of "0 0 64 32" gives 64 by 32.
    if (hasViewBox) {
      w = vb.width;
      h = vb.height;
      ok = TRUE;
    }
  }
  g_object_unref(handle);
  if (!ok) return std::nullopt;
  return Vec2(static_cast<float>(w), static_cast<float>(h));
}

}  // namespace

// "ui/coin" becomes "<root>/ui/coin.svg"; the name is not checked here.
std::string PictureCatalog::PathOf(const std::string& name) { return Root() + "/" + name + ".svg"; }

void PictureCatalog::SetRoot(const std::string& folder) {
  Root() = folder;
  ClearCache();
}

const std::string& PictureCatalog::root() { return Root(); }

void PictureCatalog::ClearCache() { Cache().clear(); }

std::optional<Vec2> PictureCatalog::NativeSize(const std::string& name) {
  // A stored nullopt is returned as it is, which keeps the log to one line per missing name until
  // the cache is cleared.
  if (auto it = Cache().find(name); it != Cache().end()) return it->second;
  std::optional<Vec2> size;
  // A name climbing out of the images folder is not a picture.
  if (!name.empty() && name.find("..") == std::string::npos && name.front() != '/') {
    std::string file = PathOf(name);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) size = ReadSize(file);
  }
  if (!size) Log("picture: no picture '" + name + "'");
  // Rejected names are stored too.
  Cache()[name] = size;
  return size;
}

}  // namespace engine
