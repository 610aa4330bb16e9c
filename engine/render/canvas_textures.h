#pragma once
// Where the canvas keeps its rasters. Small pictures and glyphs share atlas pages; a picture
// larger than a tile gets a texture of its own, so two full-stage pictures never push each
// other out. Nothing drawn in the current frame is ever dropped: a full page is recycled only
// when none of its entries was drawn this frame (else another page is opened), and own
// textures go a while after their last use. Every atlas entry has a one-pixel border that
// repeats its edge, so filtering at a picture's edge never reaches a neighbour or stale pixels.
// A picture of one flat colour asked for at a large size (a full-screen dimming mask) is a
// small swatch of that colour on the atlas, stretched: it looks the same and costs no raster,
// upload or texture of the screen's size. When the picture catalogue's files change (another
// language's pictures), the rasters of every picture whose file changed are dropped, so the next
// draw shows the new one; the others stay.
// Renderer-internal: holds GL types.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/render/gl.h"

namespace engine {

class Font;
struct PlacedGlyph;

struct CanvasRegion {
  bool ok = false;
  GLuint texture = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // v0 is the top row
  int w = 0, h = 0;
  int left = 0, top = 0;  // glyphs: bitmap offset from the pen
  // One colour everywhere (the white texel, a flat picture's swatch): drawn without sampling.
  bool flat = false;
  std::array<uint8_t, 4> flatRgba{};  // premultiplied, as the texel holds it
};

class CanvasTextures {
 public:
  static constexpr int kPageSize = 2048;
  static constexpr int kTile = 256;        // taller, or larger in area: a texture of its own
  static constexpr int kMaxPages = 4;      // pages kept; more only while one frame needs them
  static constexpr int kKeepFrames = 120;  // an unused own texture lives this many frames

  CanvasTextures();
  ~CanvasTextures();
  CanvasTextures(const CanvasTextures&) = delete;
  CanvasTextures& operator=(const CanvasTextures&) = delete;

  // Pictures that get a texture of their own. Long flat ones (bars, ribbons) up to two tiles
  // wide stay on the atlas, so the texts over them share their call.
  static bool OwnTexture(int w, int h) { return h > kTile || w > 2 * kTile || w * h > kTile * kTile; }

  // Starts a frame: frees what has not been drawn for long.
  void BeginFrame();
  // The picture rasterised at w x h pixels (stretched to fill), made on first use; for a flat
  // picture asked for larger than a tile, a swatch of its colour.
  const CanvasRegion& Picture(const std::string& name, int w, int h);
  const CanvasRegion& Glyph(Font& font, const PlacedGlyph& g, int px, bool bold);
  // A white texel for flat rectangles, on the first page.
  const CanvasRegion& White();
  // Drops every raster (and the log-once memory of missing pictures).
  void Clear();
  // Drops the rasters of the pictures whose file PictureCatalog::PathOf names has changed since
  // they were made (done by Picture() itself once the catalogue's generation moves).
  void FollowPictureFiles();

  int rasterCount() const { return rasterCount_; }
  int pageCount() const { return static_cast<int>(pages_.size()); }
  int ownTextureCount() const { return static_cast<int>(own_.size()); }
  int flatSwatchCount() const;

 private:
  struct Shelf {
    int y, height, x;
  };
  struct Page {
    GLuint texture = 0;
    std::vector<Shelf> shelves;
    int next = 0;
    int64_t lastUsed = -1;
    bool Place(int w, int h, int* x, int* y);
  };
  struct Own {
    CanvasRegion region;
    int64_t lastUsed = 0;
  };
  struct PictureKey {
    std::string name;
    int w, h;
  };
  struct PictureView {  // a look-up without copying the name
    std::string_view name;
    int w, h;
  };
  struct PictureLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tie(a.name, a.w, a.h) < std::tie(b.name, b.w, b.h);
    }
  };
  using GlyphKey = std::tuple<const Font*, int, uint32_t, int, bool>;
  struct Entry {
    CanvasRegion region;
    int page = -1;  // -1: not in a page (failed, or an own texture)
  };

  // A flat picture: its colour, found once per name from its native raster (only pictures
  // small at their native size are looked at), and its swatch while on a page.
  struct Flat {
    bool flat = false;
    std::array<uint8_t, 4> rgba{};
    Entry swatch;
  };
  const CanvasRegion* FlatSwatch(const std::string& name);
  CanvasRegion UploadToPage(int w, int h, const uint8_t* rgba, int* page);
  int OpenPage(GLuint texture = 0);  // a new page, on the texture given or a new one
  void DropEntriesOf(int page);
  void DropPicture(const std::string& name);
  void Touch(const Entry& e);

  std::vector<Page> pages_;
  std::map<PictureKey, Entry, PictureLess> pictures_;
  std::map<PictureKey, Own, PictureLess> own_;
  std::map<GlyphKey, Entry> glyphs_;
  std::map<std::string, Flat, std::less<>> flat_;
  std::set<std::string> reported_;  // pictures that failed, logged once
  // The file each picture's rasters (any size, its swatch) were made from, and the catalogue's
  // generation they were checked against.
  std::map<std::string, std::string, std::less<>> drawnFrom_;
  uint64_t filesGeneration_ = 0;
  CanvasRegion white_;
  std::vector<uint8_t> scratch_;
  int64_t frame_ = 0;
  int rasterCount_ = 0;
};

}  // namespace engine
