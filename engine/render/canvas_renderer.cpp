#include "engine/render/canvas_renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/assets/font.h"
#include "engine/assets/picture_catalog.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/gl.h"
#include "engine/render/svg_raster.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

const char* kVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
})";

// The atlas holds premultiplied colour; the vertex colour tints it.
const char* kFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 oColor;
void main() {
  vec4 t = texture(uAtlas, vUv);
  oColor = t * vec4(vColor.rgb * vColor.a, vColor.a);
})";

struct Vertex {
  float x, y, u, v;
  uint8_t r, g, b, a;
};

struct Region {
  bool ok = false;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  int w = 0, h = 0;
  int left = 0, top = 0;  // glyphs: bitmap offset from the pen
};

// Shelves of rows, filled left to right.
class ShelfPacker {
 public:
  explicit ShelfPacker(int size) : size_(size) {}
  bool Place(int w, int h, int* x, int* y) {
    if (w > size_ || h > size_) return false;
    for (Shelf& s : shelves_)
      if (h <= s.height && s.x + w <= size_) {
        *x = s.x;
        *y = s.y;
        s.x += w;
        return true;
      }
    if (next_ + h > size_) return false;
    shelves_.push_back(Shelf{next_, h, w});
    *x = 0;
    *y = next_;
    next_ += h;
    return true;
  }
  void Reset() {
    shelves_.clear();
    next_ = 0;
  }

 private:
  struct Shelf {
    int y, height, x;
  };
  int size_;
  int next_ = 0;
  std::vector<Shelf> shelves_;
};

uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct Scissor {
  bool on = false;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool operator!=(const Scissor& o) const {
    return on != o.on || (on && (x0 != o.x0 || y0 != o.y0 || x1 != o.x1 || y1 != o.y1));
  }
};
}  // namespace

struct CanvasRenderer::Impl {
  GLuint prog = 0, vao = 0, vbo = 0, ibo = 0, atlas = 0;
  GLint uScreen = -1;
  ShelfPacker packer{kAtlasSize};
  using PictureKey = std::tuple<std::string, int, int>;
  using GlyphKey = std::tuple<const Font*, int, uint32_t, int, bool>;
  std::map<PictureKey, Region> pictures;
  std::map<GlyphKey, Region> glyphs;
  std::set<std::string> reported;  // pictures that failed, logged once
  Region white;
  int rasterCount = 0;
  std::vector<Vertex> verts;
  Scissor scissor;  // of the vertices batched so far
  int* drawCalls = nullptr;
  int quads = 0;

  void ResetAtlas() {
    packer.Reset();
    pictures.clear();
    glyphs.clear();
    white = Region{};
    // A white corner for flat rectangles (images without a picture).
    static const std::vector<uint8_t> px(4 * 4 * 4, 255);
    white = Upload(4, 4, px.data());
    float cu = (white.u0 + white.u1) * 0.5f, cv = (white.v0 + white.v1) * 0.5f;
    white.u0 = white.u1 = cu;
    white.v0 = white.v1 = cv;
  }

  // Copies pixels into the atlas (1 pixel of padding); flushes and starts over when full.
  Region Upload(int w, int h, const uint8_t* rgba) {
    Region r;
    int x = 0, y = 0;
    if (!packer.Place(w + 2, h + 2, &x, &y)) {
      if (w + 2 > kAtlasSize || h + 2 > kAtlasSize) return r;
      Flush();
      ResetAtlas();
      if (!packer.Place(w + 2, h + 2, &x, &y)) return r;
    }
    glBindTexture(GL_TEXTURE_2D, atlas);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x + 1, y + 1, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    r.ok = true;
    r.w = w;
    r.h = h;
    r.u0 = (x + 1.0f) / kAtlasSize;
    r.v0 = (y + 1.0f) / kAtlasSize;
    r.u1 = (x + 1.0f + w) / kAtlasSize;
    r.v1 = (y + 1.0f + h) / kAtlasSize;
    ++rasterCount;
    return r;
  }

  const Region& Picture(const std::string& name, int w, int h) {
    PictureKey key{name, w, h};
    auto it = pictures.find(key);
    if (it != pictures.end()) return it->second;
    std::string error;
    RgbaImage img = RasterizeSvg(PictureCatalog::PathOf(name), w, h, &error);
    Region r;
    if (img.empty()) {
      if (reported.insert(name).second) Log("render: cannot draw picture '" + name + "': " + error);
    } else {
      r = Upload(img.width, img.height, img.pixels.data());
    }
    return pictures[key] = r;
  }

  const Region& Glyph(Font& font, const PlacedGlyph& g, int px, bool bold) {
    GlyphKey key{&font, g.faceIndex, g.glyphIndex, px, bold};
    auto it = glyphs.find(key);
    if (it != glyphs.end()) return it->second;
    GlyphMetrics m;
    m.found = true;
    m.faceIndex = g.faceIndex;
    m.glyphIndex = g.glyphIndex;
    GlyphBitmap bm = font.Rasterize(m, px, bold);
    Region r;
    if (bm.width > 0 && bm.height > 0) {
      std::vector<uint8_t> rgba(static_cast<size_t>(bm.width) * bm.height * 4);
      for (size_t i = 0; i < bm.pixels.size() && i * 4 + 3 < rgba.size(); ++i)
        rgba[i * 4] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = bm.pixels[i];
      r = Upload(bm.width, bm.height, rgba.data());
      r.left = bm.left;
      r.top = bm.top;
    }
    return glyphs[key] = r;
  }

  void SetScissor(const Scissor& s) {
    if (s != scissor) {
      Flush();
      scissor = s;
    }
  }

  double glMs = 0;
  void Flush() {
    if (verts.empty()) return;
    auto t0 = std::chrono::steady_clock::now();
    if (scissor.on) {
      glEnable(GL_SCISSOR_TEST);
      glScissor(scissor.x0, scissor.y0, std::max(0, scissor.x1 - scissor.x0), std::max(0, scissor.y1 - scissor.y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, verts.size() * sizeof(Vertex), verts.data(), GL_STREAM_DRAW);
    size_t n = verts.size() / 4;
    EnsureIndices(n);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_INT, nullptr);
    if (drawCalls) ++*drawCalls;
    verts.clear();
    glMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }

  size_t indexQuads = 0;
  void EnsureIndices(size_t n) {
    if (n <= indexQuads) return;
    size_t cap = std::max<size_t>(n, indexQuads * 2 + 256);
    std::vector<uint32_t> idx(cap * 6);
    for (size_t q = 0; q < cap; ++q) {
      uint32_t b = static_cast<uint32_t>(q * 4);
      uint32_t* o = &idx[q * 6];
      o[0] = b, o[1] = b + 1, o[2] = b + 2, o[3] = b, o[4] = b + 2, o[5] = b + 3;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, idx.size() * sizeof(uint32_t), idx.data(), GL_STATIC_DRAW);
    indexQuads = cap;
  }

  // Corners bottom-left, bottom-right, top-right, top-left in screen pixels; the region's
  // v0 is its top row.
  void Quad(const Vec2 c[4], const Region& r, const Vec4& col) {
    uint8_t cr = Byte(col.r), cg = Byte(col.g), cb = Byte(col.b), ca = Byte(col.a);
    if (ca == 0) return;
    verts.push_back(Vertex{c[0].x, c[0].y, r.u0, r.v1, cr, cg, cb, ca});
    verts.push_back(Vertex{c[1].x, c[1].y, r.u1, r.v1, cr, cg, cb, ca});
    verts.push_back(Vertex{c[2].x, c[2].y, r.u1, r.v0, cr, cg, cb, ca});
    verts.push_back(Vertex{c[3].x, c[3].y, r.u0, r.v0, cr, cg, cb, ca});
    ++quads;
  }

  void DrawImage(UiNode& node, UiImage& img, float alpha) {
    Vec4 col = img.EffectiveColor();
    col.a *= alpha;
    if (col.a <= 0.002f) return;
    std::array<Vec2, 4> cc = node.CanvasCorners();
    Vec2 sc[4];
    for (int i = 0; i < 4; ++i) sc[i] = Canvas::CanvasToScreen(cc[i]);
    if (img.picture.empty()) {
      Quad(sc, white, col);
      return;
    }
    // Rasterise at the size the picture covers on screen, in steps, so a tween that
    // scales a button does not rasterise it again every frame.
    float w = glm::length(sc[1] - sc[0]), h = glm::length(sc[3] - sc[0]);
    if (w < 0.5f || h < 0.5f) return;
    auto step = [](float v) {
      int iv = static_cast<int>(std::ceil(v));
      int q = iv <= 64 ? 4 : iv <= 256 ? 8 : 16;
      return std::min(4096, (iv + q - 1) / q * q);
    };
    const Region& r = Picture(img.picture, step(w), step(h));
    if (r.ok) Quad(sc, r, col);
  }

  void DrawText(UiNode& node, UiText& text, float alpha) {
    const std::shared_ptr<Font>& font = text.font();
    if (!font || text.text().empty()) return;
    const TextLayout& lay = text.layout();
    if (lay.glyphs.empty()) return;
    Vec4 eff = text.EffectiveColor();
    float a = eff.a * alpha;
    if (a <= 0.002f) return;
    // The pressed tint darkens every colour of the text alike.
    float base = text.color.r + text.color.g + text.color.b;
    float tint = base > 1e-4f ? (eff.r + eff.g + eff.b) / base : 1.0f;
    UiMatrix m = node.CanvasMatrix();
    UiRect rect = node.localRect();
    int px = text.fontSize();
    bool bold = text.bold();
    auto emit = [&](const PlacedGlyph& g, Vec2 shift, const Vec4& col) {
      const Region& r = Glyph(*font, g, px, bold);
      if (!r.ok) return;
      float x0 = rect.min.x + g.x + r.left + shift.x;
      float y0 = rect.max.y - g.y + r.top + shift.y;  // top edge, y up
      Vec2 lc[4] = {{x0, y0 - r.h}, {x0 + r.w, y0 - r.h}, {x0 + r.w, y0}, {x0, y0}};
      Vec2 sc[4];
      for (int i = 0; i < 4; ++i) sc[i] = Canvas::CanvasToScreen(UiApply(m, lc[i]));
      Quad(sc, r, col);
    };
    if (text.outline) {
      // Four shifted copies under the text, as the toolkit's outline effect draws it.
      Vec2 d = text.outlineDistance;
      Vec4 oc(text.outlineColor * tint, a);
      for (Vec2 s : {Vec2(d.x, d.y), Vec2(-d.x, d.y), Vec2(d.x, -d.y), Vec2(-d.x, -d.y)})
        for (const PlacedGlyph& g : lay.glyphs) emit(g, s, oc);
    }
    for (const PlacedGlyph& g : lay.glyphs) emit(g, Vec2(0), Vec4(g.color * tint, a));
  }

  void Walk(GameObject* g, float alpha, Scissor clip) {
    if (!g->activeSelf() || g->IsDestroyed()) return;
    UiNode* node = g->GetComponent<UiNode>();
    if (node && node->enabled()) {
      SetScissor(clip);
      if (UiImage* img = g->GetComponent<UiImage>(); img && img->enabled())
        DrawImage(*node, *img, alpha);
      else if (UiText* txt = g->GetComponent<UiText>(); txt && txt->enabled())
        DrawText(*node, *txt, alpha);
      else if (UiRawImage* raw = g->GetComponent<UiRawImage>(); raw && raw->enabled()) {
        Vec4 col = raw->EffectiveColor();
        col.a *= alpha;
        std::array<Vec2, 4> cc = node->CanvasCorners();
        Vec2 sc[4];
        for (int i = 0; i < 4; ++i) sc[i] = Canvas::CanvasToScreen(cc[i]);
        Quad(sc, white, col);
      }
      if (UiMask* mask = g->GetComponent<UiMask>(); mask && mask->enabled()) {
        UiRect b = node->CanvasBounds();
        Vec2 lo = Canvas::CanvasToScreen(b.min), hi = Canvas::CanvasToScreen(b.max);
        Scissor s;
        s.on = true;
        s.x0 = static_cast<int>(std::floor(std::min(lo.x, hi.x)));
        s.y0 = static_cast<int>(std::floor(std::min(lo.y, hi.y)));
        s.x1 = static_cast<int>(std::ceil(std::max(lo.x, hi.x)));
        s.y1 = static_cast<int>(std::ceil(std::max(lo.y, hi.y)));
        if (clip.on) {
          s.x0 = std::max(s.x0, clip.x0), s.y0 = std::max(s.y0, clip.y0);
          s.x1 = std::min(s.x1, clip.x1), s.y1 = std::min(s.y1, clip.y1);
        }
        clip = s;
      }
    }
    for (Transform* ch : g->transform().children()) Walk(ch->gameObject(), alpha, clip);
  }
};

CanvasRenderer::CanvasRenderer() : impl_(std::make_unique<Impl>()) {}

CanvasRenderer::~CanvasRenderer() {
  Impl& d = *impl_;
  if (d.prog) glDeleteProgram(d.prog);
  GLuint b[] = {d.vbo, d.ibo};
  glDeleteBuffers(2, b);
  glDeleteVertexArrays(1, &d.vao);
  glDeleteTextures(1, &d.atlas);
}

std::unique_ptr<CanvasRenderer> CanvasRenderer::Create() {
  std::unique_ptr<CanvasRenderer> c(new CanvasRenderer());
  Impl& d = *c->impl_;
  d.prog = gl::BuildProgram("canvas", kVs, kFs);
  if (!d.prog) return nullptr;
  d.uScreen = glGetUniformLocation(d.prog, "uScreen");
  glGenVertexArrays(1, &d.vao);
  glGenBuffers(1, &d.vbo);
  glGenBuffers(1, &d.ibo);
  glBindVertexArray(d.vao);
  glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo);
  glBindVertexArray(0);
  glGenTextures(1, &d.atlas);
  glBindTexture(GL_TEXTURE_2D, d.atlas);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kAtlasSize, kAtlasSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  d.ResetAtlas();
  d.rasterCount = 0;
  return c;
}

int CanvasRenderer::Draw(int* drawCalls) {
  Impl& d = *impl_;
  Engine* eng = Engine::TryGet();
  if (!eng) return 0;
  d.drawCalls = drawCalls;
  d.quads = 0;
  d.glMs = 0;
  d.scissor = Scissor{};
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(d.prog);
  glUniform2f(d.uScreen, static_cast<float>(Screen::width), static_cast<float>(Screen::height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, d.atlas);
  glBindVertexArray(d.vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo);
  for (GameObject* root : eng->scene().roots()) {
    if (root->IsDestroyed() || !root->activeSelf()) continue;
    Canvas* c = root->GetComponent<Canvas>();
    if (!c || !c->enabled()) continue;
    for (Transform* ch : root->transform().children()) d.Walk(ch->gameObject(), 1.0f, Scissor{});
  }
  d.Flush();
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  d.drawCalls = nullptr;
  return d.quads;
}

int CanvasRenderer::rasterCount() const { return impl_->rasterCount; }
double CanvasRenderer::lastGlMs() const { return impl_->glMs; }

void CanvasRenderer::ClearCache() {
  impl_->ResetAtlas();
  impl_->reported.clear();
}

}  // namespace engine
