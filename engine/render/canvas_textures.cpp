/*
 * Answers requests for pictures and glyphs with a region of a GL texture, rasterising on the first
 * request and caching the result. Sizes that OwnTexture picks get a texture of their own or a
 * one-colour swatch; the rest are packed into shared pages by UploadToPage. BeginFrame advances
 * frame_ and each use stamps the page or texture with it; the stamps decide what may be recycled
 * or deleted. Entries name their page by index, so they must be dropped before that page is reused
 * or removed.
 */
#include "engine/render/canvas_textures.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "engine/assets/font.h"
#include "engine/assets/picture_catalog.h"
#include "engine/core/log.h"
#include "engine/render/flat_picture.h"
#include "engine/render/svg_raster.h"
#include "engine/ui/text_layout.h"

namespace engine {
namespace {

// A null rgba reserves storage with undefined contents, as for a new page. There are no mipmaps,
// and GL's default minifying filter needs them, so the filter must be set.
GLuint NewTexture(int w, int h, const uint8_t* rgba) {
  GLuint t = 0;
  glGenTextures(1, &t);
  glBindTexture(GL_TEXTURE_2D, t);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return t;
}

// The pixels with a one-pixel border that repeats the edge (what clamping does for a texture
// of its own).
void Extrude(int w, int h, const uint8_t* src, std::vector<uint8_t>& out) {
  // Columns a b c become a a b c c, and rows likewise, so linear filtering at the edge does not
  // pick up a neighbouring cell. Needs w and h of at least 1.
  int pw = w + 2, ph = h + 2;
  out.resize(static_cast<size_t>(pw) * ph * 4);
  for (int y = 0; y < ph; ++y) {
    int sy = std::clamp(y - 1, 0, h - 1);
    const uint8_t* row = src + static_cast<size_t>(sy) * w * 4;
    uint8_t* dst = &out[static_cast<size_t>(y) * pw * 4];
    std::memcpy(dst + 4, row, static_cast<size_t>(w) * 4);
    std::memcpy(dst, row, 4);
    std::memcpy(dst + static_cast<size_t>(w + 1) * 4, row + static_cast<size_t>(w - 1) * 4, 4);
  }
}

}  // namespace

// Packs cells on shelves: the first shelf that is tall enough and has room takes the cell, else a
// new one of exactly its height opens. On an empty page 100x30 lands at (0, 0), 50x20 beside it at
// (100, 0) and 50x40 at (0, 30).
bool CanvasTextures::Page::Place(int w, int h, int* x, int* y) {
  if (w > kPageSize || h > kPageSize) return false;
  for (Shelf& s : shelves)
    if (h <= s.height && s.x + w <= kPageSize) {
      *x = s.x;
      *y = s.y;
      s.x += w;
      return true;
    }
  if (next + h > kPageSize) return false;
  shelves.push_back(Shelf{next, h, w});
  *x = 0;
  *y = next;
  next += h;
  return true;
}

CanvasTextures::CanvasTextures() : filesGeneration_(PictureCatalog::generation()) { OpenPage(); }

CanvasTextures::~CanvasTextures() {
  for (Page& p : pages_) glDeleteTextures(1, &p.texture);
  for (auto& [key, o] : own_) glDeleteTextures(1, &o.region.texture);
}

int CanvasTextures::OpenPage(GLuint texture) {
  Page p;
  p.texture = texture ? texture : NewTexture(kPageSize, kPageSize, nullptr);
  // Added before the white texel is uploaded: UploadToPage has to find this page, or it would open
  // another and end up here again.
  pages_.push_back(std::move(p));
  int index = static_cast<int>(pages_.size()) - 1;
  if (index == 0) {
    // The white texel lives on the first page, which is never recycled.
    std::vector<uint8_t> px(4 * 4 * 4, 255);
    int page = -1;
    white_ = UploadToPage(4, 4, px.data(), &page);
    --rasterCount_;  // not a raster
    // The cell starts at 0, so u runs from texel 1 to 5 and its middle is 3, with white on both
    // sides at any scale.
    float cu = (white_.u0 + white_.u1) * 0.5f, cv = (white_.v0 + white_.v1) * 0.5f;
    white_.u0 = white_.u1 = cu;
    white_.v0 = white_.v1 = cv;
    white_.flat = true;
    white_.flatRgba = {255, 255, 255, 255};
  }
  return index;
}

// Makes the next request rasterise again; otherwise old entries would show whatever is uploaded to
// the page next. Flat pictures keep their known colour and lose just the swatch.
void CanvasTextures::DropEntriesOf(int page) {
  for (auto it = pictures_.begin(); it != pictures_.end();)
    it = it->second.page == page ? pictures_.erase(it) : std::next(it);
  for (auto it = glyphs_.begin(); it != glyphs_.end();)
    it = it->second.page == page ? glyphs_.erase(it) : std::next(it);
  for (auto& [name, f] : flat_)
    if (f.swatch.page == page) f.swatch = Entry{};
}

CanvasRegion CanvasTextures::UploadToPage(int w, int h, const uint8_t* rgba, int* pageOut) {
  CanvasRegion r;
  if (w + 2 > kPageSize || h + 2 > kPageSize) return r;
  int x = 0, y = 0, page = -1;
  for (size_t i = 0; i < pages_.size() && page < 0; ++i)
    if (pages_[i].Place(w + 2, h + 2, &x, &y)) page = static_cast<int>(i);
  if (page < 0) {
    // Recycle the least recently used page not drawn this frame, else open one more.
    int victim = -1;
    // Index 0 is skipped because of the white texel. A page stamped with the current frame may
    // have quads queued that point at its pixels, so it is passed over too; when no page
    // qualifies, one beyond kMaxPages opens.
    if (static_cast<int>(pages_.size()) >= kMaxPages)
      for (size_t i = 1; i < pages_.size(); ++i)
        if (pages_[i].lastUsed < frame_ && (victim < 0 || pages_[i].lastUsed < pages_[victim].lastUsed))
          victim = static_cast<int>(i);
    if (victim >= 0) {
      DropEntriesOf(victim);
      pages_[victim].shelves.clear();
      pages_[victim].next = 0;
    } else {
      victim = OpenPage();
    }
    page = victim;
    if (!pages_[page].Place(w + 2, h + 2, &x, &y)) return r;
  }
  Extrude(w, h, rgba, scratch_);
  // Taken after OpenPage, which may have moved the elements of pages_.
  Page& p = pages_[page];
  p.lastUsed = frame_;
  glBindTexture(GL_TEXTURE_2D, p.texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w + 2, h + 2, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
  r.ok = true;
  r.texture = p.texture;
  r.w = w;
  r.h = h;
  // Steps over the border: a cell at x = 10 with w = 30 has its picture between texel edges 11 and
  // 41.
  r.u0 = (x + 1.0f) / kPageSize;
  r.v0 = (y + 1.0f) / kPageSize;
  r.u1 = (x + 1.0f + w) / kPageSize;
  r.v1 = (y + 1.0f + h) / kPageSize;
  *pageOut = page;
  ++rasterCount_;
  return r;
}

void CanvasTextures::BeginFrame() {
  ++frame_;
  for (auto it = own_.begin(); it != own_.end();) {
    if (it->second.lastUsed + kKeepFrames < frame_) {
      glDeleteTextures(1, &it->second.region.texture);
      it = own_.erase(it);
    } else {
      ++it;
    }
  }
  // Pages opened beyond the limit for one busy frame go once nothing draws from them.
  while (static_cast<int>(pages_.size()) > kMaxPages && pages_.back().lastUsed + 1 < frame_) {
    // Pages leave from the back only, as removing one in the middle would shift the indices that
    // entries hold. In frame 10 a page last used in 9 stays and one from 8 goes.
    DropEntriesOf(static_cast<int>(pages_.size()) - 1);
    glDeleteTextures(1, &pages_.back().texture);
    pages_.pop_back();
  }
}

void CanvasTextures::Touch(const Entry& e) {
  if (e.page >= 0 && e.page < static_cast<int>(pages_.size())) pages_[e.page].lastUsed = frame_;
}

const CanvasRegion& CanvasTextures::White() {
  pages_[0].lastUsed = frame_;
  return white_;
}

int CanvasTextures::flatSwatchCount() const {
  int n = 0;
  for (const auto& [name, f] : flat_) n += f.swatch.region.ok ? 1 : 0;
  return n;
}

// Gives a small swatch to stretch when the picture is a single colour; null sends the caller on to
// a full raster. The test runs once per name, at native size, and a negative answer is remembered
// too.
const CanvasRegion* CanvasTextures::FlatSwatch(const std::string& name) {
  auto it = flat_.find(name);
  if (it == flat_.end()) {
    Flat f;
    if (std::optional<Vec2> native = PictureCatalog::NativeSize(name)) {
      int nw = static_cast<int>(std::ceil(native->x)), nh = static_cast<int>(std::ceil(native->y));
      if (nw > 0 && nh > 0 && !OwnTexture(nw, nh)) {
        std::string error, file = PictureCatalog::PathOf(name);
        drawnFrom_[name] = file;
        if (auto c = FlatColour(RasterizeSvg(file, nw, nh, &error))) {
          f.flat = true;
          f.rgba = *c;
        }
      }
    }
    it = flat_.emplace(name, f).first;
  }
  Flat& f = it->second;
  if (!f.flat) return nullptr;
  // The swatch may have gone with a recycled page; its colour is still known, so it is uploaded
  // again without rasterising the picture.
  if (f.swatch.region.ok) {
    Touch(f.swatch);
    return &f.swatch.region;
  }
  // Sampled at its centre texel only: the colour comes out exactly as the raster's did.
  std::vector<uint8_t> px(4 * 4 * 4);
  for (size_t i = 0; i < px.size(); i += 4) std::copy(f.rgba.begin(), f.rgba.end(), px.begin() + static_cast<long>(i));
  CanvasRegion& r = f.swatch.region = UploadToPage(4, 4, px.data(), &f.swatch.page);
  float cu = (r.u0 + r.u1) * 0.5f, cv = (r.v0 + r.v1) * 0.5f;
  r.u0 = r.u1 = cu;
  r.v0 = r.v1 = cv;
  r.flat = true;
  r.flatRgba = f.rgba;
  return r.ok ? &r : nullptr;
}

// Costs one comparison until the catalogue's generation moves; then the pictures whose name leads
// to a different path are dropped and the others keep their rasters.
void CanvasTextures::FollowPictureFiles() {
  uint64_t generation = PictureCatalog::generation();
  if (generation == filesGeneration_) return;
  filesGeneration_ = generation;
  for (auto it = drawnFrom_.begin(); it != drawnFrom_.end();) {
    if (PictureCatalog::PathOf(it->first) == it->second) {
      ++it;
      continue;
    }
    // Comes before the erase, since the name passed is the key stored in that element.
    DropPicture(it->first);
    it = drawnFrom_.erase(it);
  }
}

void CanvasTextures::DropPicture(const std::string& name) {
  // Its atlas cells stay taken until their page is recycled; nothing points at them any more.
  auto first = [&](auto& map) { return map.lower_bound(PictureView{name, INT_MIN, INT_MIN}); };
  // Keys sort by name before size, so the smallest possible size finds the name's first entry and
  // the loop ends at the next name.
  for (auto it = first(pictures_); it != pictures_.end() && it->first.name == name;) it = pictures_.erase(it);
  for (auto it = first(own_); it != own_.end() && it->first.name == name;) {
    glDeleteTextures(1, &it->second.region.texture);
    it = own_.erase(it);
  }
  flat_.erase(name);
  reported_.erase(name);
}

const CanvasRegion& CanvasTextures::Picture(const std::string& name, int w, int h) {
  FollowPictureFiles();
  PictureView key{name, w, h};
  if (OwnTexture(w, h)) {
    if (const CanvasRegion* swatch = FlatSwatch(name)) return *swatch;
    auto it = own_.find(key);
    if (it != own_.end()) {
      it->second.lastUsed = frame_;
      return it->second.region;
    }
  } else {
    auto it = pictures_.find(key);
    if (it != pictures_.end()) {
      Touch(it->second);
      return it->second.region;
    }
  }
  std::string error, file = PictureCatalog::PathOf(name);
  drawnFrom_[name] = file;
  RgbaImage img = RasterizeSvg(file, w, h, &error);
  if (img.empty() && reported_.insert(name).second) Log("render: cannot draw picture '" + name + "': " + error);
  if (OwnTexture(w, h)) {
    // Stored even when the raster failed, with a region that is not ok, so the file is not tried
    // again every frame.
    Own& o = own_[PictureKey{name, w, h}];
    o.lastUsed = frame_;
    if (!img.empty()) {
      o.region.ok = true;
      o.region.texture = NewTexture(img.width, img.height, img.pixels.data());
      o.region.w = img.width;
      o.region.h = img.height;
      o.region.u1 = o.region.v1 = 1;
      ++rasterCount_;
    }
    return o.region;
  }
  Entry e;
  if (!img.empty()) e.region = UploadToPage(img.width, img.height, img.pixels.data(), &e.page);
  return (pictures_[PictureKey{name, w, h}] = e).region;
}

const CanvasRegion& CanvasTextures::Glyph(Font& font, const PlacedGlyph& g, int px, bool bold) {
  GlyphKey key{&font, g.faceIndex, g.glyphIndex, px, bold};
  auto it = glyphs_.find(key);
  if (it != glyphs_.end()) {
    Touch(it->second);
    return it->second.region;
  }
  GlyphMetrics m;
  m.found = true;
  m.faceIndex = g.faceIndex;
  m.glyphIndex = g.glyphIndex;
  GlyphBitmap bm = font.Rasterize(m, px, bold);
  Entry e;
  if (bm.width > 0 && bm.height > 0) {
    std::vector<uint8_t> rgba(static_cast<size_t>(bm.width) * bm.height * 4);
    // Coverage goes into all four channels as premultiplied white for the vertex colour to tint:
    // 128 under opaque red ends as (128, 0, 0, 128).
    for (size_t i = 0; i < bm.pixels.size() && i * 4 + 3 < rgba.size(); ++i)
      rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = bm.pixels[i];
    e.region = UploadToPage(bm.width, bm.height, rgba.data(), &e.page);
    e.region.left = bm.left;
    e.region.top = bm.top;
  }
  return (glyphs_[key] = e).region;
}

void CanvasTextures::Clear() {
  // The pages stay (with their old pixels: every new entry writes its whole border).
  for (auto& [key, o] : own_) glDeleteTextures(1, &o.region.texture);
  own_.clear();
  pictures_.clear();
  glyphs_.clear();
  flat_.clear();
  reported_.clear();
  drawnFrom_.clear();
  for (size_t i = 1; i < pages_.size(); ++i) glDeleteTextures(1, &pages_[i].texture);
  pages_.resize(1);
  pages_[0].shelves.clear();
  pages_[0].next = 0;
  pages_[0].lastUsed = -1;
  // Saved before pages_ is emptied; OpenPage adopts it as page 0 again and writes the white texel
  // anew.
  GLuint keep = pages_[0].texture;
  pages_.clear();
  OpenPage(keep);
}

}  // namespace engine
