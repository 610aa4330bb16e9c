/*
 * Turns the UI trees of the active scene into quads in screen pixels and draws them grouped by
 * texture and mask. Draw sets the GL state, then Walk descends each canvas; DrawImage and DrawText
 * ask CanvasTextures for a region and pass it to Quad, which only queues. Emit runs after the
 * walk, when the texture uploads the walk causes are over. Flush relies on that order: it
 * remembers the texture it last bound, and an upload between two flushes would change the binding
 * behind its back. A GL context must be current from Create to the destructor.
 */
#include "engine/render/canvas_renderer.h"

#include <algorithm>
#include <ctime>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "engine/assets/font.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/canvas_textures.h"
#include "engine/render/draw_batching.h"
#include "engine/render/gl.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_node.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

// aPos is in pixels from the bottom-left corner: on a screen 1280 wide, x = 320 gives 320 / 1280 *
// 2 - 1 = -0.5. Both y axes point up, so nothing is flipped.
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

// The textures hold premultiplied colour; the vertex colour tints it.
const char* kFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
  vec4 t = texture(uTexture, vUv);
  oColor = t * vec4(vColor.rgb * vColor.a, vColor.a);
})";

// Quads of one colour (flat rectangles, dimming masks): the vertex colour is the pixel's,
// premultiplied, and nothing is sampled.
const char* kFlatFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
void main() {
  oColor = vColor;
})";

// Create's attribute pointers depend on this layout. The colour is straight for the texture
// program, which multiplies by alpha itself, and already premultiplied for the flat one.
struct Vertex {
  float x, y, u, v;
  uint8_t r, g, b, a;
};

// Clamps first, so a tint out of range saturates instead of wrapping; 0.5 gives 127.5, which
// rounds to 128.
uint8_t Byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

struct Scissor {
  bool on = false;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Two boxes that are off compare equal whatever their numbers, so unmasked quads can share a
  // kind.
  bool operator!=(const Scissor& o) const {
    return on != o.on || (on && (x0 != o.x0 || y0 != o.y0 || x1 != o.x1 || y1 != o.y1));
  }
};
}  // namespace

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

using Region = CanvasRegion;

struct CanvasRenderer::Impl {
  GLuint prog = 0, flatProg = 0, vao = 0, vbo = 0, ibo = 0;
  GLint uScreen = -1, uFlatScreen = -1;
  GLuint program = 0;    // in use now
  std::unique_ptr<CanvasTextures> textures;
  std::vector<Vertex> verts;
  Scissor scissor;       // of the vertices batched so far
  GLuint texture = 0;    // of the vertices batched so far
  GLuint bound = 0;      // bound to the unit now
  int* drawCalls = nullptr;
  int quads = 0;

  // The frame's quads, gathered in drawing order, then regrouped by texture and mask where
  // no quad in between overlaps (draw_batching.h): texts on the atlas and large pictures on
  // textures of their own then take a call each, not one per change.
  struct Kind {
    GLuint texture;
    Scissor scissor;
  };
  Scissor clip;  // of the node being walked
  // The distinct kinds in order of first use; `kinds` holds an index into it for each quad.
  // kinds[q], rects[q] and the four vertices from pending[4 * q] describe the same quad, so they
  // grow and are cleared together.
  std::vector<Kind> kindList;
  std::vector<Vertex> pending;  // four per quad
  std::vector<int> kinds, order;
  std::vector<ScreenRect> rects;
  DrawBatcher batcher;

  void SetScissor(const Scissor& s) { clip = s; }

  // Draws the queued quads and empties the queue. Kinds 0 0 1 1 make two runs for two kinds and
  // are drawn straight from `pending`; 0 1 0 makes three runs for two kinds, so regrouping may
  // save a call. An empty queue has 0 runs and 0 kinds and draws nothing.
  void Emit() {
    // Each kind in one run already: nothing to regroup, the runs are drawn as they stand.
    size_t runs = kinds.empty() ? 0 : 1;
    for (size_t q = 1; q < kinds.size(); ++q) runs += kinds[q] != kinds[q - 1];
    if (runs == kindList.size()) {
      for (size_t q = 0, e = 0; q < kinds.size(); q = e) {
        // Moves e to the end of the run that starts at q; its vertices already lie side by side
        // and need no copy.
        for (e = q + 1; e < kinds.size() && kinds[e] == kinds[q];) ++e;
        scissor = kindList[static_cast<size_t>(kinds[q])].scissor;
        texture = kindList[static_cast<size_t>(kinds[q])].texture;
        Flush(&pending[q * 4], (e - q) * 4);
      }
    } else {
      EmitRegrouped();
    }
    pending.clear();
    kinds.clear();
    rects.clear();
    kindList.clear();
  }

  void EmitRegrouped() {
    batcher.Order(kinds, rects, &order);
    int current = -1;
    for (int q : order) {
      if (kinds[static_cast<size_t>(q)] != current) {
        // Sends what was gathered under the old kind before scissor and texture are overwritten,
        // since Flush reads them. On the first quad `verts` is empty and nothing is drawn.
        Flush();
        current = kinds[static_cast<size_t>(q)];
        scissor = kindList[static_cast<size_t>(current)].scissor;
        texture = kindList[static_cast<size_t>(current)].texture;
      }
      const Vertex* v = &pending[static_cast<size_t>(q) * 4];
      verts.insert(verts.end(), v, v + 4);  // runs of neighbours could go at once; rare enough
    }
    Flush();
  }

  double glMs = 0;
  void Flush() {
    Flush(verts.data(), verts.size());
    verts.clear();
  }
  // Draws `count` vertices (whole quads) with the batch's texture and mask.
  void Flush(const Vertex* v, size_t count) {
    if (count == 0) return;
    double t0 = ThreadCpuMs();
    if (scissor.on) {
      glEnable(GL_SCISSOR_TEST);
      // Nested masks that do not meet leave x1 below x0, and glScissor rejects a negative size.
      glScissor(scissor.x0, scissor.y0, std::max(0, scissor.x1 - scissor.x0), std::max(0, scissor.y1 - scissor.y0));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // Texture 0 stands for the flat quads' program.
    GLuint want = texture ? prog : flatProg;
    if (program != want) {
      glUseProgram(want);
      program = want;
    }
    // Flat quads sample nothing and leave the bound texture alone, so `bound` still holds for the
    // next textured batch.
    if (texture && bound != texture) {
      glBindTexture(GL_TEXTURE_2D, texture);
      bound = texture;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    // Each batch refills the buffer from its start, which is why the same indices, counted from 0,
    // serve them all.
    glBufferData(GL_ARRAY_BUFFER, count * sizeof(Vertex), v, GL_STREAM_DRAW);
    size_t n = count / 4;
    EnsureIndices(n);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(n * 6), GL_UNSIGNED_INT, nullptr);
    if (drawCalls) ++*drawCalls;
    glMs += ThreadCpuMs() - t0;
  }

  size_t indexQuads = 0;
  // The index pattern is the same for each quad (quad 1 gets 4 5 6 4 6 7), so the buffer is
  // rebuilt only to grow. A first request for 10 quads makes room for 256, a later one for 300
  // makes room for 256 * 2 + 256 = 768.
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
    GLuint tex = r.texture;
    if (r.flat) {
      // What the texture program would give: the texel times the premultiplied tint.
      const float a = ca / 255.0f;
      // An opaque red texel (255, 0, 0, 255) under a white tint of alpha 128 gives red 1 * 1 * 128
      // / 255, so byte 128, green and blue 0 and alpha 128. `a` is taken before ca is overwritten.
      auto mul = [&](uint8_t texel, float tint) { return Byte(texel / 255.0f * tint); };
      cr = mul(r.flatRgba[0], cr / 255.0f * a), cg = mul(r.flatRgba[1], cg / 255.0f * a);
      cb = mul(r.flatRgba[2], cb / 255.0f * a), ca = mul(r.flatRgba[3], a);
      // Flat quads of different pictures thus share a kind, whatever their colour.
      tex = 0;
    }
    // What the mask or the screen cuts away is not drawn at all.
    ScreenRect rect{std::min({c[0].x, c[1].x, c[2].x, c[3].x}) - 1, std::min({c[0].y, c[1].y, c[2].y, c[3].y}) - 1,
                    std::max({c[0].x, c[1].x, c[2].x, c[3].x}) + 1, std::max({c[0].y, c[1].y, c[2].y, c[3].y}) + 1};
    // The box has a margin of one pixel a side for pixels touched at the edges. Cutting it to the
    // mask also keeps hidden parts from counting as overlaps when quads are regrouped.
    if (clip.on) {
      rect.x0 = std::max(rect.x0, static_cast<float>(clip.x0)), rect.y0 = std::max(rect.y0, static_cast<float>(clip.y0));
      rect.x1 = std::min(rect.x1, static_cast<float>(clip.x1)), rect.y1 = std::min(rect.y1, static_cast<float>(clip.y1));
    } else {
      rect.x0 = std::max(rect.x0, 0.0f), rect.y0 = std::max(rect.y0, 0.0f);
      rect.x1 = std::min(rect.x1, static_cast<float>(Screen::width)), rect.y1 = std::min(rect.y1, static_cast<float>(Screen::height));
    }
    if (rect.empty()) return;
    int k = kinds.empty() ? -1 : kinds.back();  // mostly the kind of the quad before
    if (k < 0 || kindList[static_cast<size_t>(k)].texture != tex || kindList[static_cast<size_t>(k)].scissor != clip) {
      // Searches the kinds seen so far this frame. Giving a known pair its old index is what lets
      // Emit notice that a kind is split into several runs.
      k = 0;
      while (k < static_cast<int>(kindList.size()) &&
             (kindList[static_cast<size_t>(k)].texture != tex || kindList[static_cast<size_t>(k)].scissor != clip))
        ++k;
      if (k == static_cast<int>(kindList.size())) kindList.push_back(Kind{tex, clip});
    }
    kinds.push_back(k);
    rects.push_back(rect);
    size_t at = pending.size();
    pending.resize(at + 4);
    Vertex* v = &pending[at];
    v[0] = Vertex{c[0].x, c[0].y, r.u0, r.v1, cr, cg, cb, ca};
    v[1] = Vertex{c[1].x, c[1].y, r.u1, r.v1, cr, cg, cb, ca};
    v[2] = Vertex{c[2].x, c[2].y, r.u1, r.v0, cr, cg, cb, ca};
    v[3] = Vertex{c[3].x, c[3].y, r.u0, r.v0, cr, cg, cb, ca};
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
      Quad(sc, textures->White(), col);
      return;
    }
    // Rasterise at the size the picture covers on screen, in steps, so a tween that
    // scales a button does not rasterise it again every frame.
    float w = glm::length(sc[1] - sc[0]), h = glm::length(sc[3] - sc[0]);
    if (w < 0.5f || h < 0.5f) return;
    // Rounds up to a multiple of 4, 8 or 16 depending on the size: 61.2 becomes 62, then 64; 101
    // becomes 104; 300 becomes 304. The quad keeps its exact corners, so only the raster's
    // resolution moves in steps.
    auto step = [](float v) {
      int iv = static_cast<int>(std::ceil(v));
      int q = iv <= 64 ? 4 : iv <= 256 ? 8 : 16;
      return std::min(4096, (iv + q - 1) / q * q);
    };
    const Region& r = textures->Picture(img.picture, step(w), step(h));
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
    // The tint is the ratio of the colour sums: a white text shown as 0.8 grey gives 2.4 / 3 =
    // 0.8. Black text sums to 0 and takes 1, which avoids the division.
    float tint = base > 1e-4f ? (eff.r + eff.g + eff.b) / base : 1.0f;
    UiMatrix m = node.CanvasMatrix();
    UiRect rect = node.localRect();
    int px = text.fontSize();
    bool bold = text.bold();
    auto emit = [&](const PlacedGlyph& g, Vec2 shift, const Vec4& col) {
      const Region& r = textures->Glyph(*font, g, px, bold);
      if (!r.ok) return;
      float x0 = rect.min.x + g.x + r.left + shift.x;
      // g.y counts down from the rect's top while canvas y goes up: with rect.max.y 20, g.y 16 and
      // top 12, the glyph's upper edge lies at 20 - 16 + 12 = 16.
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
      // The copies of the whole text are queued before its first real glyph, so no letter is
      // covered by a neighbour's outline.
      for (Vec2 s : {Vec2(d.x, d.y), Vec2(-d.x, d.y), Vec2(d.x, -d.y), Vec2(-d.x, -d.y)})
        for (const PlacedGlyph& g : lay.glyphs) emit(g, s, oc);
    }
    for (const PlacedGlyph& g : lay.glyphs) emit(g, Vec2(0), Vec4(g.color * tint, a));
  }

  // Draws an object before its children, so children lie on top. An inactive or destroyed object
  // cuts off its whole subtree, whereas a missing or disabled UiNode skips just the object's own
  // graphic and mask. `clip` is a copy: a mask set here reaches the descendants but not the
  // siblings.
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
        Quad(sc, textures->White(), col);
      }
      // Comes after the object's own graphic, which is therefore clipped by the inherited box
      // alone.
      if (UiMask* mask = g->GetComponent<UiMask>(); mask && mask->enabled()) {
        UiRect b = node->CanvasBounds();
        Vec2 lo = Canvas::CanvasToScreen(b.min), hi = Canvas::CanvasToScreen(b.max);
        Scissor s;
        s.on = true;
        // Rounds outwards to keep partly covered pixels: 10.4 to 50.2 becomes 10 to 51.
        s.x0 = static_cast<int>(std::floor(std::min(lo.x, hi.x)));
        s.y0 = static_cast<int>(std::floor(std::min(lo.y, hi.y)));
        s.x1 = static_cast<int>(std::ceil(std::max(lo.x, hi.x)));
        s.y1 = static_cast<int>(std::ceil(std::max(lo.y, hi.y)));
        // An inner mask can narrow the outer one but not widen it: 0 to 100 inside 40 to 200
        // leaves 40 to 100.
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

// Also runs on a half-built object when Create gives up: GL ignores the name 0 in these delete
// calls, and `textures` may still be null.
CanvasRenderer::~CanvasRenderer() {
  Impl& d = *impl_;
  if (d.prog) glDeleteProgram(d.prog);
  if (d.flatProg) glDeleteProgram(d.flatProg);
  GLuint b[] = {d.vbo, d.ibo};
  glDeleteBuffers(2, b);
  glDeleteVertexArrays(1, &d.vao);
  d.textures.reset();
}

std::unique_ptr<CanvasRenderer> CanvasRenderer::Create() {
  std::unique_ptr<CanvasRenderer> c(new CanvasRenderer());
  Impl& d = *c->impl_;
  d.prog = gl::BuildProgram("canvas", kVs, kFs);
  d.flatProg = gl::BuildProgram("canvas (flat)", kVs, kFlatFs);
  if (!d.prog || !d.flatProg) return nullptr;
  d.uScreen = glGetUniformLocation(d.prog, "uScreen");
  d.uFlatScreen = glGetUniformLocation(d.flatProg, "uScreen");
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
  // The index buffer binding is part of the vertex array's state, so it has to be made while vao
  // is bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo);
  glBindVertexArray(0);
  d.textures = std::make_unique<CanvasTextures>();
  return c;
}

int CanvasRenderer::Draw(int* drawCalls) {
  Impl& d = *impl_;
  Engine* eng = Engine::TryGet();
  if (!eng) return 0;
  d.drawCalls = drawCalls;
  d.quads = 0;
  d.glMs = 0;
  d.scissor = d.clip = Scissor{};
  d.texture = d.bound = 0;
  // Has to precede the walk: it advances the frame number that protects pages drawn from in this
  // frame against recycling.
  d.textures->BeginFrame();
  double glT0 = ThreadCpuMs();  // state changes are GL time too
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Colours are premultiplied, so the source is added as it is: white at half alpha arrives as 0.5
  // and stays 0.5 over black.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(d.flatProg);
  glUniform2f(d.uFlatScreen, static_cast<float>(Screen::width), static_cast<float>(Screen::height));
  glUseProgram(d.prog);
  glUniform2f(d.uScreen, static_cast<float>(Screen::width), static_cast<float>(Screen::height));
  d.program = d.prog;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindVertexArray(d.vao);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo);
  d.glMs += ThreadCpuMs() - glT0;
  for (GameObject* root : eng->scene().roots()) {
    // A Canvas counts only on a root object, and the walk starts at its children, so a graphic on
    // the root itself is not drawn.
    if (root->IsDestroyed() || !root->activeSelf()) continue;
    Canvas* c = root->GetComponent<Canvas>();
    if (!c || !c->enabled()) continue;
    for (Transform* ch : root->transform().children()) d.Walk(ch->gameObject(), 1.0f, Scissor{});
  }
  d.Emit();
  glT0 = ThreadCpuMs();
  // Depth writes come back on and blending goes off, but the depth test stays disabled; a later
  // pass that needs it has to enable it.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  d.glMs += ThreadCpuMs() - glT0;
  d.drawCalls = nullptr;
  return d.quads;
}

int CanvasRenderer::rasterCount() const { return impl_->textures->rasterCount(); }
double CanvasRenderer::lastGlMs() const { return impl_->glMs; }

void CanvasRenderer::ClearCache() { impl_->textures->Clear(); }

}  // namespace engine
