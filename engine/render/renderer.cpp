#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <tuple>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/screen.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/draw_batching.h"
#include "engine/render/gl.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/render_shaders.h"
#include "engine/render/scene_keep.h"
#include "engine/render/sky.h"

namespace engine {
namespace {

struct Instance {
  float m[16];
  float color[4];
  float params[4];
};
static_assert(sizeof(Instance) == sizeof(MeshDrawCache::instance), "the cache holds one instance");

struct MeshEntry {
  PrimitiveKey key;
  int firstIndex = 0;  // the indices already count from the start of the shared vertex buffer
  int indexCount = 0;
  Vec3 lo{0}, hi{0};  // model-space bounds, for what a draw covers on screen
  bool closed = false;
};

// Draws that can share one instanced call: one mesh, one polygon offset, one program, back
// faces dropped or drawn. The see-through kinds sort last: their silhouette pass needs the
// rest of the world drawn first.
struct DrawKind {
  int mesh;
  float offsetFactor, offsetUnits;
  shaders::MeshVariant variant;
  bool seeThrough = false;
  bool cull = false;
  auto Key() const { return std::make_tuple(seeThrough, mesh, offsetFactor, offsetUnits, static_cast<int>(variant), cull); }
};

// An opaque draw of this frame: the mesh's kept draw and the kind it goes with (no padding:
// the list is compared as bytes from frame to frame).
struct OpaqueDraw {
  const MeshDrawCache* dc;
  int64_t kind;
};

// A blended draw or a blob shadow: kept whole, as they are sorted and regrouped.
struct Item {
  int kind;
  int mesh;
  float depth;
  const Transform* parent = nullptr;
  int tieRank = 0;
  ScreenRect rect;  // what it covers (blended draws only)
  Instance inst;
};

struct LineVertex {
  float pos[3];
  float color[4];
  float uv[2];
};

void SetInstance(float* out, const Mat4& m, const Vec4& c, const Vec4& p) {
  const float* mp = &m[0][0];
  std::copy(mp, mp + 16, out);
  out[16] = c.r, out[17] = c.g, out[18] = c.b, out[19] = c.a;
  out[20] = p.x, out[21] = p.y, out[22] = p.z, out[23] = p.w;
}

uint64_t NextRendererId() {
  static uint64_t last = 0;
  return ++last;
}

// The sides of the view as world-space planes (inside: not negative), of unit normal so
// that a sphere's radius compares with the distance.
struct Frustum {
  Vec4 planes[6];
  explicit Frustum(const Mat4& vp) {
    int n = 0;
    for (int row = 0; row < 3; ++row)
      for (float sign : {1.0f, -1.0f}) {
        Vec4 p(vp[0][3] + sign * vp[0][row], vp[1][3] + sign * vp[1][row], vp[2][3] + sign * vp[2][row],
               vp[3][3] + sign * vp[3][row]);
        float len = glm::length(Vec3(p));
        planes[n++] = len > 0 ? p / len : Vec4(0, 0, 0, 1);
      }
  }
  // False only when the sphere lies wholly beyond one side.
  bool MayShow(const Vec4& sphere) const {
    for (const Vec4& p : planes)
      if (p.x * sphere.x + p.y * sphere.y + p.z * sphere.z + p.w < -sphere.w) return false;
    return true;
  }
  // The sphere reaches the near plane (or behind it).
  bool NearCuts(const Vec4& sphere) const {
    const Vec4& p = planes[4];
    return p.x * sphere.x + p.y * sphere.y + p.z * sphere.z + p.w < sphere.w;
  }
};

// Drawn by this pass of this camera: alive, enabled, active, on a layer it shows.
struct Shown {
  bool overlay;
  uint32_t cullingMask;
  bool operator()(Component* c) const {
    if (!c || c->IsDestroyed() || !c->enabled()) return false;
    GameObject* g = c->gameObject();
    if (g->IsDestroyed() || !g->activeInHierarchy()) return false;
    int layer = g->layer();
    if ((layer == Renderer::kOverlayLayer) != overlay) return false;
    return (cullingMask & (1u << layer)) != 0;
  }
};

double MsSince(double cpuMs) { return ThreadCpuMs() - cpuMs; }

// Adds the time of a block of GL calls to a counter.
struct GlTimer {
  explicit GlTimer(double* o) : out(o) {}
  ~GlTimer() { *out += MsSince(start); }
  double start = ThreadCpuMs();
  double* out;
};
}  // namespace

struct Renderer::Impl {
  uint64_t id = NextRendererId();
  GLuint meshProg[3] = {0, 0, 0}, lineProg = 0, skyProg = 0;
  GLuint meshVao = 0, meshVbo = 0, normalVbo = 0, meshIbo = 0, instVbo = 0;
  GLuint lineVao = 0, lineVbo = 0, skyVao = 0;
  std::vector<MeshEntry> meshes;
  std::vector<Vec3> allPositions, allNormals;
  std::vector<uint32_t> allIndices;
  bool meshesDirty = false;
  std::vector<DrawKind> kindList;
  std::vector<int> kindsInOrder;  // every kind, in the order opaque draws go (mesh, offset, program)
  int shadowKind = -1;
  // Per frame, kept to reuse their memory.
  std::vector<OpaqueDraw> opaque;
  std::vector<int> kindCount, kindCursor;
  std::vector<Item> transparent, shadows, regrouped;
  DrawBatcher batcher;
  std::vector<int> batchKinds, order;
  std::vector<ScreenRect> rects;
  std::vector<Instance> upload;
  std::vector<LineVertex> lines;
  struct Uniforms {
    GLint vp, camPos, lightDir, lightColor, ambient, fogColor, fog, ghost;
  } mu[3]{}, lu{};
  // The frame's light, fog and sky, as the programs get them.
  struct Lighting {
    Vec3 lightDir, lightColor, ambient, fogColor, fog;
    Vec3 skyTop, skyHorizon, skyBottom;
    float skyShafts;
  } lighting{};
  SceneKeep keep;
  GLint skyInvVP = -1, skyCamPos = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1, skyShafts = -1;
  Mat4 vp{1.0f};
  Vec3 camPos{0};

  int MeshFor(const PrimitiveKey& key) {
    for (size_t i = 0; i < meshes.size(); ++i)
      if (meshes[i].key == key) return static_cast<int>(i);
    PrimitiveMesh pm = BuildPrimitive(key);
    MeshEntry e;
    e.key = key;
    e.firstIndex = static_cast<int>(allIndices.size());
    e.indexCount = static_cast<int>(pm.indices.size());
    e.closed = pm.closed;
    if (!pm.positions.empty()) e.lo = e.hi = pm.positions[0];
    for (const Vec3& p : pm.positions) e.lo = glm::min(e.lo, p), e.hi = glm::max(e.hi, p);
    // One vertex buffer for every mesh: its indices are offset to where its vertices start.
    uint32_t base = static_cast<uint32_t>(allPositions.size());
    allPositions.insert(allPositions.end(), pm.positions.begin(), pm.positions.end());
    allNormals.insert(allNormals.end(), pm.normals.begin(), pm.normals.end());
    for (uint32_t i : pm.indices) allIndices.push_back(base + i);
    meshes.push_back(e);
    meshesDirty = true;
    return static_cast<int>(meshes.size()) - 1;
  }

  int KindFor(const DrawKind& k) {
    for (size_t i = 0; i < kindList.size(); ++i)
      if (kindList[i].Key() == k.Key()) return static_cast<int>(i);
    kindList.push_back(k);
    kindCount.push_back(0);
    kindsInOrder.push_back(static_cast<int>(kindList.size()) - 1);
    std::sort(kindsInOrder.begin(), kindsInOrder.end(),
              [&](int a, int b) { return kindList[static_cast<size_t>(a)].Key() < kindList[static_cast<size_t>(b)].Key(); });
    return static_cast<int>(kindList.size()) - 1;
  }

  int workedOut = 0;  // this frame's misses
  int changed = 0;    // of those, the draws that came out other than they were
  // Brings the component's cached draw up to date; a mesh that stands still costs only the checks.
  void Refresh(const MeshRenderer& mr, const Transform& t, MeshDrawCache& dc) {
    const Mat4& world = t.CachedWorldMatrix();
    const Material& mat = mr.material();
    if (dc.renderer == id && dc.transform == &t && dc.worldStamp == t.worldStamp() && dc.materialStamp == mat.stamp() &&
        dc.primitive == mr.primitive && dc.size == mr.size && dc.center == mr.center && dc.tubeRadius == mr.tubeRadius &&
        dc.segments == mr.segments && dc.transparent == mat.transparent && dc.unlit == mat.unlit &&
        dc.seeThrough == mat.seeThrough)
      return;
    ++workedOut;
    // What the draw was, to tell a real change from a pose or material set again as it was.
    const bool had = dc.renderer == id && dc.transform == &t;
    const MeshDrawCache before = dc;
    dc.renderer = id;
    dc.transform = &t;
    dc.worldStamp = t.worldStamp();
    dc.materialStamp = mat.stamp();
    dc.primitive = mr.primitive, dc.size = mr.size, dc.center = mr.center;
    dc.tubeRadius = mr.tubeRadius, dc.segments = mr.segments;
    dc.transparent = mat.transparent, dc.unlit = mat.unlit, dc.seeThrough = mat.seeThrough;
    Vec4 col = mat.EffectiveColor();
    dc.shown = col.a > 0.001f;
    dc.blended = mat.IsTransparent();
    // world * translate(center) * scale(size), column by column.
    Mat4 m = world;
    Vec3 sc = PrimitiveScale(mr);
    m[3] = m[0] * mr.center.x + m[1] * mr.center.y + m[2] * mr.center.z + m[3];
    m[0] *= sc.x, m[1] *= sc.y, m[2] *= sc.z;
    dc.mesh = MeshFor(KeyFor(mr));
    float cutoff = mat.GetFloat(Material::kCutoff);
    DrawKind kind{dc.mesh, mat.GetFloat(Material::kOffsetFactor), mat.GetFloat(Material::kOffsetUnits),
                  cutoff > 0 ? shaders::MeshVariant::kCutoff : shaders::MeshVariant::kPlain,
                  mat.seeThrough && !mat.IsTransparent()};
    dc.openKind = KindFor(kind);
    // Back faces of a closed solid are hidden by its front ones, unless a dissolve opens holes
    // in it, it is blended or drawn as a silhouette, or a mirroring transform turns its winding.
    kind.cull = meshes[static_cast<size_t>(dc.mesh)].closed && kind.variant == shaders::MeshVariant::kPlain &&
                !kind.seeThrough && !dc.blended && !mat.doubleSided && glm::determinant(glm::mat3(m)) > 0;
    dc.kind = kind.cull ? KindFor(kind) : dc.openKind;
    SetInstance(dc.instance, m, col, Vec4(cutoff, mat.GetFloat(Material::kBrightness), mat.unlit ? 1 : 0, 0));
    const MeshEntry& me = meshes[static_cast<size_t>(dc.mesh)];
    Vec3 h = (me.hi - me.lo) * 0.5f;
    Vec3 c = Vec3(m * Vec4((me.lo + me.hi) * 0.5f, 1.0f));
    float r = glm::length(Vec3(m[0])) * h.x + glm::length(Vec3(m[1])) * h.y + glm::length(Vec3(m[2])) * h.z;
    dc.sphere = Vec4(c, r);
    if (!had || before.shown != dc.shown || before.blended != dc.blended || before.mesh != dc.mesh ||
        before.kind != dc.kind || before.openKind != dc.openKind || before.sphere != dc.sphere ||
        std::memcmp(before.instance, dc.instance, sizeof(dc.instance)) != 0)
      ++changed;
  }

  // Blended draws at one depth have no order of their own, but sibling parts keep theirs:
  // the first part of every group, then the second, ..., each step grouped by mesh. An
  // effect spawned many times at one spot then takes a call per mesh, not one per part.
  void OrderTies() {
    constexpr size_t kMaxTie = 256;  // longer runs of one depth keep their order
    size_t n = transparent.size();
    for (size_t i = 0, j = 0; i < n; i = j) {
      j = i + 1;
      while (j < n && transparent[j].depth == transparent[i].depth) ++j;
      if (j - i < 2 || j - i > kMaxTie) continue;
      for (size_t k = i; k < j; ++k) {
        int rank = 0;
        for (size_t e = i; e < k; ++e) rank += transparent[e].parent == transparent[k].parent;
        transparent[k].tieRank = rank;
      }
      std::stable_sort(transparent.begin() + static_cast<std::ptrdiff_t>(i), transparent.begin() + static_cast<std::ptrdiff_t>(j),
                       [](const Item& a, const Item& b) { return a.tieRank != b.tieRank ? a.tieRank < b.tieRank : a.mesh < b.mesh; });
    }
  }

  // Regroups the back-to-front blended draws so that draws of one kind that nothing in
  // between overlaps on screen share a call; the picture stays the same.
  void BatchTransparent() {
    if (transparent.size() < 3) return;
    batchKinds.clear();
    rects.clear();
    for (const Item& it : transparent) {
      batchKinds.push_back(it.kind);
      rects.push_back(it.rect);
    }
    batcher.Order(batchKinds, rects, &order);
    regrouped.clear();
    for (int i : order) regrouped.push_back(transparent[static_cast<size_t>(i)]);
    transparent.swap(regrouped);
  }

  void GatherMeshes(const Shown& visible, const Vec3& camFwd);
  void GatherShadows(const Shown& visible);
  void GatherLines(const Shown& visible);
  void SortDraws(bool batching);
  void WorkOutLighting(bool overlay);
  void SetUniforms();
  void DescribeScene(SceneKeep& k, const std::initializer_list<int>& header) const;
  void DrawInstances(const DrawKind& k, size_t first, size_t count, bool batching, int* calls, Stats& stats);
  void DrawMeshes(bool batching, Stats& stats);
  // The silhouette colour and opacity of the see-through pass; alpha 0 draws as usual.
  static inline const Vec4 kGhost{0.55f, 0.85f, 1.0f, 0.55f};
  void SetGhost(const Vec4& ghost);
  void DrawBlended(const std::vector<Item>& list, size_t base, bool batching, int* calls, Stats& stats);
  void DrawSky(Stats& stats);
  void DrawLines(Stats& stats);
};

// The meshes this pass shows: opaque ones by reference to their cached draw, blended ones
// whole with what they cover on screen (nothing on screen: not drawn, and not in the way of
// regrouping).
void Renderer::Impl::GatherMeshes(const Shown& visible, const Vec3& camFwd) {
  const Frustum frustum(vp);
  ComponentList& list = Engine::Get().lists().Of(TrackedType::MeshRenderer);
  list.Prepare();
  const std::vector<Component*>& items = list.items();
  // A still scene costs little more than the first touch of each component and its object:
  // asking for them some meshes ahead lets those loads overlap.
  constexpr size_t kAhead = 32;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i + kAhead < items.size() && items[i + kAhead]) {
      const auto* ahead = static_cast<const MeshRenderer*>(items[i + kAhead]);
      __builtin_prefetch(ahead);
      __builtin_prefetch(&ahead->drawCache());
    }
    if (i + kAhead / 2 < items.size() && items[i + kAhead / 2]) __builtin_prefetch(items[i + kAhead / 2]->gameObject());
    Component* c = items[i];
    if (!visible(c)) continue;
    auto* mr = static_cast<MeshRenderer*>(c);
    MeshDrawCache& dc = mr->drawCache();
    Refresh(*mr, c->gameObject()->transform(), dc);
    if (!dc.shown) continue;
    if (!dc.blended) {
      if (!frustum.MayShow(dc.sphere)) continue;
      // A solid the near plane cuts shows its inside: its back faces are drawn then.
      int kind = dc.kind != dc.openKind && frustum.NearCuts(dc.sphere) ? dc.openKind : dc.kind;
      opaque.push_back(OpaqueDraw{&dc, kind});
      ++kindCount[static_cast<size_t>(kind)];
      continue;
    }
    Item it;
    std::copy(dc.instance, dc.instance + 24, &it.inst.m[0]);
    Mat4 m = glm::make_mat4(dc.instance);
    const MeshEntry& me = meshes[static_cast<size_t>(dc.mesh)];
    it.rect = ProjectBounds(vp * m, me.lo, me.hi, Screen::width, Screen::height);
    if (it.rect.empty()) continue;
    it.kind = dc.kind;
    it.mesh = dc.mesh;
    it.depth = glm::dot(Vec3(m[3]) - camPos, camFwd);
    it.parent = c->gameObject()->transform().parent();
    transparent.push_back(it);
  }
}

// A soft disc on the ground under each shadow caster, fading with its height.
void Renderer::Impl::GatherShadows(const Shown& visible) {
  const BlobShadow::GroundProbe& probe = BlobShadow::groundProbe();
  ComponentList& list = Engine::Get().lists().Of(TrackedType::BlobShadow);
  list.Prepare();
  for (Component* c : list.items()) {
    if (!visible(c)) continue;
    auto* bs = static_cast<BlobShadow*>(c);
    Vec3 p = c->gameObject()->transform().position();
    float groundY = p.y;
    if (probe && !probe(p, &groundY)) continue;
    if (p.y - groundY > bs->maxHeight) continue;
    float fade = bs->maxHeight > 0 ? 1.0f - std::clamp((p.y - groundY) / bs->maxHeight, 0.0f, 1.0f) : 1.0f;
    if (shadowKind < 0) {
      PrimitiveKey k;
      k.type = PrimitiveType::Plane;
      k.segments = 4;
      shadowKind = KindFor(DrawKind{MeshFor(k), 0, 0, shaders::MeshVariant::kShadow});
    }
    float s = bs->radius * 2 * (0.6f + 0.4f * fade);
    Mat4 m = glm::translate(Mat4(1.0f), Vec3(p.x, groundY + bs->offsetY, p.z)) * glm::scale(Mat4(1.0f), Vec3(s, 1, s));
    Item it;
    it.kind = shadowKind;
    it.mesh = kindList[static_cast<size_t>(shadowKind)].mesh;
    it.depth = 0;
    SetInstance(&it.inst.m[0], m, Vec4(0.05f, 0.06f, 0.1f, bs->opacity * fade), Vec4(0, 0, 1, 1));
    shadows.push_back(it);
  }
}

// Each line as a camera-facing ribbon of two triangles per segment.
void Renderer::Impl::GatherLines(const Shown& visible) {
  ComponentList& list = Engine::Get().lists().Of(TrackedType::LineRenderer);
  list.Prepare();
  for (Component* c : list.items()) {
    if (!visible(c)) continue;
    auto* lr = static_cast<LineRenderer*>(c);
    std::vector<Vec3> pts = lr->WorldPositions();
    if (pts.size() < 2) continue;
    Vec4 tint = lr->material().EffectiveColor();
    Vec2 offset = lr->material().GetTextureOffset(Material::kMainTex);
    float scroll = offset.y + offset.x;
    float along = 0;
    size_t n = pts.size();
    for (size_t i = 0; i + 1 < n; ++i) {
      Vec3 a = pts[i], b = pts[i + 1];
      Vec3 dir = b - a;
      float len = glm::length(dir);
      if (len < 1e-6f) continue;
      float ta = static_cast<float>(i) / (n - 1), tb = static_cast<float>(i + 1) / (n - 1);
      auto side = [&](const Vec3& p, float t) {
        Vec3 s = glm::cross(dir, camPos - p);
        float sl = glm::length(s);
        s = sl > 1e-6f ? s / sl : Vec3(0, 1, 0);
        return s * (0.5f * (lr->startWidth + (lr->endWidth - lr->startWidth) * t));
      };
      Vec3 sa = side(a, ta), sb = side(b, tb);
      Vec4 ca = (lr->startColor + (lr->endColor - lr->startColor) * ta) * tint;
      Vec4 cb = (lr->startColor + (lr->endColor - lr->startColor) * tb) * tint;
      auto v = [&](const Vec3& p, const Vec4& col, float u) {
        lines.push_back(LineVertex{{p.x, p.y, p.z}, {col.r, col.g, col.b, col.a}, {u, scroll}});
      };
      float ua = along, ub = along + len;
      v(a - sa, ca, ua), v(a + sa, ca, ua), v(b + sb, cb, ub);
      v(a - sa, ca, ua), v(b + sb, cb, ub), v(b - sb, cb, ub);
      along = ub;
    }
  }
}

// Opaque draws grouped by kind (each group keeps the gather order), then the shadows, then
// the blended draws back to front, regrouped where that changes no pixel: all into one
// instance buffer.
void Renderer::Impl::SortDraws(bool batching) {
  std::stable_sort(transparent.begin(), transparent.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  OrderTies();
  if (batching) BatchTransparent();
  upload.resize(opaque.size() + shadows.size() + transparent.size());
  kindCursor.resize(kindList.size());
  int at = 0;
  for (int k : kindsInOrder) {
    kindCursor[static_cast<size_t>(k)] = at;
    at += kindCount[static_cast<size_t>(k)];
  }
  for (const OpaqueDraw& o : opaque)
    std::memcpy(&upload[static_cast<size_t>(kindCursor[static_cast<size_t>(o.kind)]++)], o.dc->instance, sizeof(Instance));
  size_t i = opaque.size();
  for (const auto* list : {&shadows, &transparent})
    for (const Item& it : *list) upload[i++] = it.inst;
}

void Renderer::Impl::WorkOutLighting(bool overlay) {
  const Light* light = Light::main();
  Lighting& l = lighting;
  l.lightDir = light ? light->Direction() : glm::normalize(Vec3(-0.35f, -1.0f, 0.45f));
  l.lightColor = light ? Vec3(light->color) * light->intensity : Vec3(1, 0.97f, 0.92f);
  if (RenderSettings::skybox) l.lightColor *= Vec3(RenderSettings::skybox->sun);
  l.ambient = Vec3(RenderSettings::ambientLight);
  l.fogColor = Vec3(RenderSettings::fogColor);
  l.fog = Vec3(RenderSettings::fogStartDistance,
               1.0f / std::max(RenderSettings::fogEndDistance - RenderSettings::fogStartDistance, 0.001f),
               RenderSettings::fog && !overlay ? 1 : 0);
  const SkyMaterial def;
  const SkyMaterial& sky = RenderSettings::skybox ? *RenderSettings::skybox : def;
  l.skyTop = Vec3(sky.top), l.skyHorizon = Vec3(sky.horizon), l.skyBottom = Vec3(sky.bottom);
  l.skyShafts = sky.shafts ? 1.0f : 0.0f;
}

// Everything the scene's pixels come from but the meshes' kept draws themselves (which only
// their own changes change): the target, the view, the lighting, which kept draws go in which
// call, the blended draws, the shadows and the lines.
void Renderer::Impl::DescribeScene(SceneKeep& k, const std::initializer_list<int>& header) const {
  k.Begin();
  for (int h : header) k.Add(h);
  k.Add(vp);
  k.Add(camPos);
  k.Add(lighting);
  for (int kind : kindsInOrder) {
    k.Add(kind);
    k.Add(kindCount[static_cast<size_t>(kind)]);
  }
  if (!opaque.empty()) k.Add(opaque.data(), opaque.size() * sizeof(OpaqueDraw));
  const size_t rest = upload.size() - opaque.size();
  if (rest) k.Add(upload.data() + opaque.size(), rest * sizeof(Instance));
  for (const auto* list : {&shadows, &transparent})
    for (const Item& it : *list) k.Add(it.kind);
  if (!lines.empty()) k.Add(lines.data(), lines.size() * sizeof(LineVertex));
}

void Renderer::Impl::SetUniforms() {
  const Vec3 &lightDir = lighting.lightDir, &lightCol = lighting.lightColor, &ambient = lighting.ambient;
  const Vec3 &fogColor = lighting.fogColor, &fog = lighting.fog;
  auto set = [&](GLuint prog, const Uniforms& u) {
    glUseProgram(prog);
    glUniformMatrix4fv(u.vp, 1, GL_FALSE, &vp[0][0]);
    glUniform3fv(u.camPos, 1, &camPos[0]);
    if (u.lightDir >= 0) glUniform3fv(u.lightDir, 1, &lightDir[0]);
    if (u.lightColor >= 0) glUniform3fv(u.lightColor, 1, &lightCol[0]);
    if (u.ambient >= 0) glUniform3fv(u.ambient, 1, &ambient[0]);
    if (u.fogColor >= 0) glUniform3fv(u.fogColor, 1, &fogColor[0]);
    if (u.fog >= 0) glUniform3fv(u.fog, 1, &fog[0]);
  };
  for (int v = 0; v < 3; ++v) set(meshProg[v], mu[v]);
  set(lineProg, lu);
}

// Instances first .. first + count of the upload buffer, of one kind: one call, or with
// batching off a call each.
void Renderer::Impl::DrawInstances(const DrawKind& k, size_t first, size_t count, bool batching, int* calls, Stats& stats) {
  glUseProgram(meshProg[static_cast<int>(k.variant)]);
  if (k.cull) glEnable(GL_CULL_FACE);
  bool offset = k.offsetFactor != 0 || k.offsetUnits != 0;
  if (offset) {
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(k.offsetFactor, k.offsetUnits);
  }
  const MeshEntry& me = meshes[static_cast<size_t>(k.mesh)];
  size_t step = batching ? count : 1;
  for (size_t i = first; i < first + count; i += step) {
    for (GLuint a = 0; a < 4; ++a)
      glVertexAttribPointer(1 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(i * sizeof(Instance) + a * 16));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(i * sizeof(Instance) + offsetof(Instance, color)));
    glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(i * sizeof(Instance) + offsetof(Instance, params)));
    glDrawElementsInstanced(GL_TRIANGLES, me.indexCount, GL_UNSIGNED_INT, reinterpret_cast<void*>(me.firstIndex * sizeof(uint32_t)),
                            static_cast<GLsizei>(std::min(step, first + count - i)));
    ++stats.drawCalls;
    ++*calls;
  }
  if (offset) glDisable(GL_POLYGON_OFFSET_FILL);
  if (k.cull) glDisable(GL_CULL_FACE);
}

void Renderer::Impl::DrawMeshes(bool batching, Stats& stats) {
  size_t first = 0;
  size_t i = 0;
  for (; i < kindsInOrder.size(); ++i) {
    const int k = kindsInOrder[i];
    if (kindList[static_cast<size_t>(k)].seeThrough) break;
    size_t n = static_cast<size_t>(kindCount[static_cast<size_t>(k)]);
    if (n == 0) continue;
    DrawInstances(kindList[static_cast<size_t>(k)], first, n, batching, &stats.opaqueDraws, stats);
    first += n;
  }
  // The see-through meshes: first a faint silhouette only where the world already drawn lies
  // in front of them, then the meshes themselves, as any opaque mesh.
  const size_t rest = i;
  for (int pass = 0; pass < 2; ++pass) {
    const bool ghost = pass == 0;
    glDepthFunc(ghost ? GL_GREATER : GL_LEQUAL);
    glDepthMask(ghost ? GL_FALSE : GL_TRUE);
    if (ghost) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
      glDisable(GL_BLEND);
    }
    SetGhost(ghost ? kGhost : Vec4(0));
    size_t at = first;
    for (size_t j = rest; j < kindsInOrder.size(); ++j) {
      const int k = kindsInOrder[j];
      size_t n = static_cast<size_t>(kindCount[static_cast<size_t>(k)]);
      if (n == 0) continue;
      DrawInstances(kindList[static_cast<size_t>(k)], at, n, batching, &stats.opaqueDraws, stats);
      at += n;
    }
  }
  glDepthFunc(GL_LEQUAL);
}

void Renderer::Impl::SetGhost(const Vec4& ghost) {
  for (int v = 0; v < 3; ++v) {
    if (mu[v].ghost < 0) continue;
    glUseProgram(meshProg[v]);
    glUniform4fv(mu[v].ghost, 1, &ghost[0]);
  }
}

// Runs of one kind in the list's order, from `base` in the upload buffer.
void Renderer::Impl::DrawBlended(const std::vector<Item>& list, size_t base, bool batching, int* calls, Stats& stats) {
  for (size_t i = 0, j = 0; i < list.size(); i = j) {
    for (j = i + 1; j < list.size() && list[j].kind == list[i].kind;) ++j;
    DrawInstances(kindList[static_cast<size_t>(list[i].kind)], base + i, j - i, batching, calls, stats);
  }
}

// After the opaque meshes: the depth test leaves out every pixel they cover.
void Renderer::Impl::DrawSky(Stats& stats) {
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glUseProgram(skyProg);
  Mat4 inv = glm::inverse(vp);
  glUniformMatrix4fv(skyInvVP, 1, GL_FALSE, &inv[0][0]);
  glUniform3fv(skyCamPos, 1, &camPos[0]);
  glUniform3fv(skyTop, 1, &lighting.skyTop[0]);
  glUniform3fv(skyHorizon, 1, &lighting.skyHorizon[0]);
  glUniform3fv(skyBottom, 1, &lighting.skyBottom[0]);
  glUniform1f(skyShafts, lighting.skyShafts);
  glBindVertexArray(skyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats.drawCalls;
  glBindVertexArray(meshVao);
}

void Renderer::Impl::DrawLines(Stats& stats) {
  if (lines.empty()) return;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glUseProgram(lineProg);
  glBindVertexArray(lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
  glBufferData(GL_ARRAY_BUFFER, lines.size() * sizeof(LineVertex), lines.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lines.size()));
  ++stats.drawCalls;
  stats.lineVertices += static_cast<int>(lines.size());
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
  if (Engine* e = Engine::TryGet()) e->RemoveSystem(this);
  Impl& d = *impl_;
  GLuint progs[] = {d.meshProg[0], d.meshProg[1], d.meshProg[2], d.lineProg, d.skyProg};
  for (GLuint p : progs)
    if (p) glDeleteProgram(p);
  GLuint bufs[] = {d.meshVbo, d.normalVbo, d.meshIbo, d.instVbo, d.lineVbo};
  glDeleteBuffers(5, bufs);
  GLuint vaos[] = {d.meshVao, d.lineVao, d.skyVao};
  glDeleteVertexArrays(3, vaos);
}

std::unique_ptr<Renderer> Renderer::Create() {
  // The constructor is private, so std::make_unique cannot reach it. On failure the unique_ptr
  // destroys the half-built renderer.
  std::unique_ptr<Renderer> r(new Renderer());
  if (!r->Init()) return nullptr;
  return r;
}

bool Renderer::Init() {
  Impl& d = *impl_;
  const char* names[] = {"mesh", "mesh (dissolving)", "blob shadow"};
  for (int v = 0; v < 3; ++v) {
    std::string fs = shaders::MeshFragment(static_cast<shaders::MeshVariant>(v));
    d.meshProg[v] = gl::BuildProgram(names[v], shaders::MeshVertex(), fs.c_str());
    if (!d.meshProg[v]) return false;
  }
  d.lineProg = gl::BuildProgram("line", shaders::LineVertex(), shaders::LineFragment());
  d.skyProg = gl::BuildProgram("sky", shaders::SkyVertex(), shaders::SkyFragment());
  if (!d.lineProg || !d.skyProg) return false;
  auto uniforms = [](GLuint p, Impl::Uniforms& u) {
    u.vp = glGetUniformLocation(p, "uVP");
    u.camPos = glGetUniformLocation(p, "uCamPos");
    u.lightDir = glGetUniformLocation(p, "uLightDir");
    u.lightColor = glGetUniformLocation(p, "uLightColor");
    u.ambient = glGetUniformLocation(p, "uAmbient");
    u.fogColor = glGetUniformLocation(p, "uFogColor");
    u.fog = glGetUniformLocation(p, "uFog");
    u.ghost = glGetUniformLocation(p, "uGhost");
  };
  for (int v = 0; v < 3; ++v) uniforms(d.meshProg[v], d.mu[v]);
  uniforms(d.lineProg, d.lu);
  d.skyInvVP = glGetUniformLocation(d.skyProg, "uInvVP");
  d.skyCamPos = glGetUniformLocation(d.skyProg, "uCamPos");
  d.skyTop = glGetUniformLocation(d.skyProg, "uTop");
  d.skyHorizon = glGetUniformLocation(d.skyProg, "uHorizon");
  d.skyBottom = glGetUniformLocation(d.skyProg, "uBottom");
  d.skyShafts = glGetUniformLocation(d.skyProg, "uShafts");

  glGenVertexArrays(1, &d.meshVao);
  glGenBuffers(1, &d.meshVbo);
  glGenBuffers(1, &d.normalVbo);
  glGenBuffers(1, &d.meshIbo);
  glGenBuffers(1, &d.instVbo);
  glBindVertexArray(d.meshVao);
  glBindBuffer(GL_ARRAY_BUFFER, d.meshVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, d.normalVbo);
  glEnableVertexAttribArray(7);
  glVertexAttribPointer(7, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.meshIbo);
  glBindBuffer(GL_ARRAY_BUFFER, d.instVbo);
  for (GLuint a = 1; a <= 6; ++a) {
    glEnableVertexAttribArray(a);
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);

  glGenVertexArrays(1, &d.lineVao);
  glGenBuffers(1, &d.lineVbo);
  glBindVertexArray(d.lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, d.lineVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(offsetof(LineVertex, pos)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(offsetof(LineVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(offsetof(LineVertex, uv)));
  glBindVertexArray(0);
  glGenVertexArrays(1, &d.skyVao);

  canvas_ = CanvasRenderer::Create();
  if (!canvas_) return false;
  std::string err = gl::TakeError();
  if (!err.empty()) {
    Log("render: setting up failed: " + err);
    return false;
  }
  return true;
}

void Renderer::OnRender() {
  double t0 = ThreadCpuMs();
  stats_ = Stats{};
  {
    GlTimer gl(&stats_.glMs);
    glBindFramebuffer(GL_FRAMEBUFFER, target_);
    glViewport(0, 0, Screen::width, Screen::height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0.12f, 0.13f, 0.16f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  Camera* cam = Camera::main();
  if (cam) DrawScene(false, cam);
  int before = stats_.drawCalls;
  double canvasT0 = ThreadCpuMs();
  stats_.canvasQuads = canvas_->Draw(&stats_.drawCalls);
  stats_.canvasCpuMs = MsSince(canvasT0) - canvas_->lastGlMs();
  stats_.canvasDraws = stats_.drawCalls - before;
  if (cam) {
    {
      GlTimer gl(&stats_.glMs);
      glClear(GL_DEPTH_BUFFER_BIT);
    }
    DrawScene(true, cam);
  }
  {
    GlTimer gl(&stats_.glMs);
    glBindVertexArray(0);
    glUseProgram(0);
  }
  stats_.glMs += canvas_->lastGlMs();
  stats_.cpuMs = MsSince(t0) - stats_.glMs;
}

// One camera's 3D pass: the world (with the sky behind it), or the layer-5 models drawn over
// the canvas. Gathering, culling and sorting are the renderer's own work; the rest is GL.
void Renderer::DrawScene(bool overlay, Camera* cam) {
  Impl& d = *impl_;
  if (!cam || !Engine::TryGet()) return;
  d.vp = cam->DrawViewProjection();
  d.camPos = cam->transform().position();
  d.opaque.clear();
  d.transparent.clear();
  d.shadows.clear();
  d.lines.clear();
  d.kindCount.assign(d.kindList.size(), 0);
  d.workedOut = 0;
  d.changed = 0;
  const Shown visible{overlay, cam->cullingMask};
  d.GatherMeshes(visible, cam->transform().forward());
  d.GatherShadows(visible);
  d.GatherLines(visible);
  stats_.meshesWorkedOut += d.workedOut;
  bool anything = !d.opaque.empty() || !d.transparent.empty() || !d.shadows.empty() || !d.lines.empty();
  if (!anything && overlay) return;
  d.SortDraws(batching_);
  stats_.meshInstances += static_cast<int>(d.upload.size());
  d.WorkOutLighting(overlay);
  SceneKeep::Use use = SceneKeep::Use::kDraw;
  if (!overlay && keeping_) {
    d.DescribeScene(d.keep, {static_cast<int>(target_), Screen::width, Screen::height, batching_ ? 1 : 0});
    GlTimer gl(&stats_.glMs);
    use = d.keep.Decide(d.changed == 0, Screen::width, Screen::height);
  } else if (!overlay) {
    d.keep.Drop();
  }
  if (use == SceneKeep::Use::kShowKept) {
    GlTimer gl(&stats_.glMs);
    ++stats_.drawCalls;
    stats_.sceneKept = d.keep.Show(target_);
    if (stats_.sceneKept) return;
  }

  GlTimer gl(&stats_.glMs);
  if (d.meshesDirty) {
    glBindBuffer(GL_ARRAY_BUFFER, d.meshVbo);
    glBufferData(GL_ARRAY_BUFFER, d.allPositions.size() * sizeof(Vec3), d.allPositions.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, d.normalVbo);
    glBufferData(GL_ARRAY_BUFFER, d.allNormals.size() * sizeof(Vec3), d.allNormals.data(), GL_STATIC_DRAW);
    glBindVertexArray(d.meshVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.meshIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, d.allIndices.size() * sizeof(uint32_t), d.allIndices.data(), GL_STATIC_DRAW);
    d.meshesDirty = false;
  }
  d.SetUniforms();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  // Meshes wind counter-clockwise seen from outside; a view that mirrors the world (ours turns
  // z round) shows them clockwise. The projection's own 3 x 3 part has a negative determinant.
  glFrontFace(glm::determinant(glm::mat3(d.vp)) < 0 ? GL_CCW : GL_CW);
  glBindVertexArray(d.meshVao);
  if (!d.upload.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, d.instVbo);
    glBufferData(GL_ARRAY_BUFFER, d.upload.size() * sizeof(Instance), d.upload.data(), GL_STREAM_DRAW);
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  d.DrawMeshes(batching_, stats_);
  if (!overlay) d.DrawSky(stats_);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(-1, -4);
  d.DrawBlended(d.shadows, d.opaque.size(), batching_, &stats_.shadowDraws, stats_);
  glDisable(GL_POLYGON_OFFSET_FILL);
  d.DrawBlended(d.transparent, d.opaque.size() + d.shadows.size(), batching_, &stats_.transparentDraws, stats_);
  d.DrawLines(stats_);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glFrontFace(GL_CCW);
  if (use == SceneKeep::Use::kDrawAndKeep) {
    d.keep.Show(target_);
    ++stats_.drawCalls;
  }
}

// Reads the whole target at the current screen size and flips it. The outputs are written only on
// success, so a false return leaves them as they were.
bool Renderer::ReadPixels(std::vector<uint8_t>* rgba, int* width, int* height) {
  int w = Screen::width, h = Screen::height;
  std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, target_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (!gl::TakeError().empty()) return false;
  rgba->resize(raw.size());
  // With h = 3, output row 0 copies raw row 2, row 1 copies row 1 and row 2 copies row 0.
  for (int y = 0; y < h; ++y)  // GL rows start at the bottom
    std::copy(raw.begin() + static_cast<size_t>(h - 1 - y) * w * 4, raw.begin() + static_cast<size_t>(h - y) * w * 4,
              rgba->begin() + static_cast<size_t>(y) * w * 4);
  *width = w;
  *height = h;
  return true;
}

bool Renderer::WritePng(const std::string& file, std::string* error) {
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!ReadPixels(&px, &w, &h)) {
    if (error) *error = "cannot read the frame's pixels";
    return false;
  }
  return WriteRgbaPng(file, px, w, h, error);
}

}  // namespace engine
