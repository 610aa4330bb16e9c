#include "engine/render/renderer.h"

#include <algorithm>
#include <chrono>
#include <cmath>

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
#include "engine/render/sky.h"

namespace engine {
namespace {

const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 iM0;
layout(location = 2) in vec4 iM1;
layout(location = 3) in vec4 iM2;
layout(location = 4) in vec4 iM3;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iParams;
uniform mat4 uVP;
out vec3 vWorld;
out vec3 vLocal;
flat out vec4 vColor;
flat out vec4 vParams;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vLocal = aPos;
  vColor = iColor;
  vParams = iParams;
  gl_Position = uVP * w;
})";

// Flat shading from the screen-space derivatives: every triangle gets its own face normal.
// params: x _Cutoff, y _Brightness, z unlit, w 1 for a blob shadow disc.
const char* kMeshFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vLocal;
flat in vec4 vColor;
flat in vec4 vParams;
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, end, on
out vec4 oColor;
float Hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.11, 0.17, 0.13));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
void main() {
  if (vParams.w > 0.5) {
    float r = length(vLocal.xz) * 2.0;
    float a = vColor.a * (1.0 - smoothstep(0.35, 1.0, r));
    if (a <= 0.003) discard;
    oColor = vec4(vColor.rgb, a);
    return;
  }
  if (vParams.x > 0.0 && Hash(floor(vLocal * 9.0)) < vParams.x) discard;
  vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
  vec3 toCam = uCamPos - vWorld;
  if (dot(n, toCam) < 0.0) n = -n;
  vec3 c = vColor.rgb;
  if (vParams.z < 0.5) {
    float diff = max(dot(n, -uLightDir), 0.0);
    c *= uAmbient + uLightColor * diff;
  }
  c = mix(c, vec3(1.0), clamp(vParams.y, 0.0, 1.0));
  if (uFog.z > 0.5) {
    float f = clamp((length(toCam) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    c = mix(c, uFogColor, f);
  }
  oColor = vec4(c, vColor.a);
})";

const char* kLineVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uVP;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
void main() {
  vColor = aColor;
  vUv = aUv;
  vWorld = aPos;
  gl_Position = uVP * vec4(aPos, 1.0);
})";

// Lines glow a little brighter along moving stripes; `_MainTex`'s offset (uv.y) scrolls them.
const char* kLineFs = R"(#version 330 core
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec3 uFog;
out vec4 oColor;
void main() {
  float stripe = 0.85 + 0.15 * sin((vUv.x * 0.5 - vUv.y) * 6.2831853);
  vec3 c = vColor.rgb * stripe;
  if (uFog.z > 0.5) {
    float f = clamp((length(uCamPos - vWorld) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
    c = mix(c, uFogColor, f);
  }
  oColor = vec4(c, vColor.a);
})";

const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
})";

const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvVP;
uniform vec3 uCamPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uShafts;
out vec4 oColor;
void main() {
  vec4 p = uInvVP * vec4(vNdc, 1.0, 1.0);
  vec3 d = normalize(p.xyz / p.w - uCamPos);
  vec3 c = d.y >= 0.0 ? mix(uHorizon, uTop, pow(d.y, 0.55)) : mix(uHorizon, uBottom, pow(-d.y, 0.45));
  if (uShafts > 0.5) {
    float s = max(0.0, sin(d.x * 23.0 + d.z * 11.0)) * max(0.0, sin(d.x * 7.0 - d.z * 5.0));
    c += vec3(0.10, 0.14, 0.12) * s * smoothstep(-0.1, 0.7, d.y);
  }
  oColor = vec4(c, 1.0);
})";

struct Instance {
  float m[16];
  float color[4];
  float params[4];
};

struct MeshEntry {
  PrimitiveKey key;
  int baseVertex = 0;
  int firstIndex = 0;
  int indexCount = 0;
  Vec3 lo{0}, hi{0};  // model-space bounds, for what a draw covers on screen
};

// One instanced draw: the same mesh and polygon offset.
struct Item {
  int mesh;
  float offsetFactor, offsetUnits;
  float depth;
  const Transform* parent = nullptr;  // blended draws only
  int tieRank = 0;
  ScreenRect rect;  // what it covers (blended draws only)
  Instance inst;
  bool SameDraw(const Item& o) const {
    return mesh == o.mesh && offsetFactor == o.offsetFactor && offsetUnits == o.offsetUnits;
  }
};

struct LineVertex {
  float pos[3];
  float color[4];
  float uv[2];
};

void SetInstance(Instance& in, const Mat4& m, const Vec4& c, const Vec4& p) {
  const float* mp = &m[0][0];
  std::copy(mp, mp + 16, in.m);
  in.color[0] = c.r, in.color[1] = c.g, in.color[2] = c.b, in.color[3] = c.a;
  in.params[0] = p.x, in.params[1] = p.y, in.params[2] = p.z, in.params[3] = p.w;
}
}  // namespace

struct Renderer::Impl {
  GLuint meshProg = 0, lineProg = 0, skyProg = 0;
  GLuint meshVao = 0, meshVbo = 0, meshIbo = 0, instVbo = 0;
  GLuint lineVao = 0, lineVbo = 0, skyVao = 0;
  std::vector<MeshEntry> meshes;
  std::vector<Vec3> allPositions;
  std::vector<uint32_t> allIndices;
  bool meshesDirty = false;
  // Per frame, kept to reuse their memory.
  std::vector<Item> opaque, transparent, shadows, regrouped;
  DrawBatcher batcher;
  std::vector<int> kinds, order;
  std::vector<ScreenRect> rects;
  std::vector<Instance> upload;
  std::vector<LineVertex> lines;
  struct Uniforms {
    GLint vp, camPos, lightDir, lightColor, ambient, fogColor, fog;
  } mu{}, lu{};
  GLint skyInvVP = -1, skyCamPos = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1, skyShafts = -1;
  Mat4 vp{1.0f};
  Vec3 camPos{0};

  int MeshFor(const PrimitiveKey& key) {
    for (size_t i = 0; i < meshes.size(); ++i)
      if (meshes[i].key == key) return static_cast<int>(i);
    PrimitiveMesh pm = BuildPrimitive(key);
    MeshEntry e;
    e.key = key;
    e.baseVertex = static_cast<int>(allPositions.size());
    e.firstIndex = static_cast<int>(allIndices.size());
    e.indexCount = static_cast<int>(pm.indices.size());
    if (!pm.positions.empty()) e.lo = e.hi = pm.positions[0];
    for (const Vec3& p : pm.positions) e.lo = glm::min(e.lo, p), e.hi = glm::max(e.hi, p);
    allPositions.insert(allPositions.end(), pm.positions.begin(), pm.positions.end());
    allIndices.insert(allIndices.end(), pm.indices.begin(), pm.indices.end());
    meshes.push_back(e);
    meshesDirty = true;
    return static_cast<int>(meshes.size()) - 1;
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
    kinds.clear();
    rects.clear();
    regrouped.clear();  // first of each kind, to number the kinds
    for (const Item& it : transparent) {
      size_t k = 0;
      while (k < regrouped.size() && !regrouped[k].SameDraw(it)) ++k;
      if (k == regrouped.size()) regrouped.push_back(it);
      kinds.push_back(static_cast<int>(k));
      rects.push_back(it.rect);
    }
    batcher.Order(kinds, rects, &order);
    regrouped.clear();
    for (int i : order) regrouped.push_back(transparent[static_cast<size_t>(i)]);
    transparent.swap(regrouped);
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
  if (Engine* e = Engine::TryGet()) e->RemoveSystem(this);
  Impl& d = *impl_;
  GLuint progs[] = {d.meshProg, d.lineProg, d.skyProg};
  for (GLuint p : progs)
    if (p) glDeleteProgram(p);
  GLuint bufs[] = {d.meshVbo, d.meshIbo, d.instVbo, d.lineVbo};
  glDeleteBuffers(4, bufs);
  GLuint vaos[] = {d.meshVao, d.lineVao, d.skyVao};
  glDeleteVertexArrays(3, vaos);
}

std::unique_ptr<Renderer> Renderer::Create() {
  std::unique_ptr<Renderer> r(new Renderer());
  if (!r->Init()) return nullptr;
  return r;
}

bool Renderer::Init() {
  Impl& d = *impl_;
  d.meshProg = gl::BuildProgram("mesh", kMeshVs, kMeshFs);
  d.lineProg = gl::BuildProgram("line", kLineVs, kLineFs);
  d.skyProg = gl::BuildProgram("sky", kSkyVs, kSkyFs);
  if (!d.meshProg || !d.lineProg || !d.skyProg) return false;
  auto uniforms = [](GLuint p, Impl::Uniforms& u) {
    u.vp = glGetUniformLocation(p, "uVP");
    u.camPos = glGetUniformLocation(p, "uCamPos");
    u.lightDir = glGetUniformLocation(p, "uLightDir");
    u.lightColor = glGetUniformLocation(p, "uLightColor");
    u.ambient = glGetUniformLocation(p, "uAmbient");
    u.fogColor = glGetUniformLocation(p, "uFogColor");
    u.fog = glGetUniformLocation(p, "uFog");
  };
  uniforms(d.meshProg, d.mu);
  uniforms(d.lineProg, d.lu);
  d.skyInvVP = glGetUniformLocation(d.skyProg, "uInvVP");
  d.skyCamPos = glGetUniformLocation(d.skyProg, "uCamPos");
  d.skyTop = glGetUniformLocation(d.skyProg, "uTop");
  d.skyHorizon = glGetUniformLocation(d.skyProg, "uHorizon");
  d.skyBottom = glGetUniformLocation(d.skyProg, "uBottom");
  d.skyShafts = glGetUniformLocation(d.skyProg, "uShafts");

  glGenVertexArrays(1, &d.meshVao);
  glGenBuffers(1, &d.meshVbo);
  glGenBuffers(1, &d.meshIbo);
  glGenBuffers(1, &d.instVbo);
  glBindVertexArray(d.meshVao);
  glBindBuffer(GL_ARRAY_BUFFER, d.meshVbo);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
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
  auto t0 = std::chrono::steady_clock::now();
  stats_ = Stats{};
  Impl& d = *impl_;
  auto glT0 = std::chrono::steady_clock::now();
  glBindFramebuffer(GL_FRAMEBUFFER, target_);
  glViewport(0, 0, Screen::width, Screen::height);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.12f, 0.13f, 0.16f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  Camera* cam = Camera::main();
  auto msSince = [](std::chrono::steady_clock::time_point t) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
  };
  stats_.glMs += msSince(glT0);
  if (cam) {
    d.vp = cam->ViewProjection();
    d.camPos = cam->transform().position();
    const SkyMaterial def;
    const SkyMaterial& sky = RenderSettings::skybox ? *RenderSettings::skybox : def;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glT0 = std::chrono::steady_clock::now();
    glUseProgram(d.skyProg);
    Mat4 inv = glm::inverse(d.vp);
    glUniformMatrix4fv(d.skyInvVP, 1, GL_FALSE, &inv[0][0]);
    glUniform3fv(d.skyCamPos, 1, &d.camPos[0]);
    glUniform3fv(d.skyTop, 1, &sky.top[0]);
    glUniform3fv(d.skyHorizon, 1, &sky.horizon[0]);
    glUniform3fv(d.skyBottom, 1, &sky.bottom[0]);
    glUniform1f(d.skyShafts, sky.shafts ? 1.0f : 0.0f);
    glBindVertexArray(d.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    stats_.glMs += msSince(glT0);
    DrawScene(false, cam);
  }
  int before = stats_.drawCalls;
  stats_.canvasQuads = canvas_->Draw(&stats_.drawCalls);
  stats_.canvasDraws = stats_.drawCalls - before;
  if (cam) {
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawScene(true, cam);
  }
  glT0 = std::chrono::steady_clock::now();
  glBindVertexArray(0);
  glUseProgram(0);
  stats_.glMs += msSince(glT0);
  double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  stats_.glMs += canvas_->lastGlMs();
  stats_.cpuMs = total - stats_.glMs;
}

void Renderer::DrawScene(bool overlay, Camera* cam) {
  Impl& d = *impl_;
  Engine* eng = Engine::TryGet();
  if (!cam || !eng) return;
  d.opaque.clear();
  d.transparent.clear();
  d.shadows.clear();
  d.lines.clear();
  Vec3 camFwd = cam->transform().forward();
  auto probe = BlobShadow::groundProbe();
  int shadowMesh = -1;

  // The engine keeps each drawable kind in its own list: no scene walk, no casts.
  auto visible = [&](Component* c) {
    if (!c || c->IsDestroyed() || !c->enabled()) return false;
    GameObject* g = c->gameObject();
    if (g->IsDestroyed() || !g->activeInHierarchy()) return false;
    int layer = g->layer();
    if ((layer == kOverlayLayer) != overlay) return false;
    return (cam->cullingMask & (1u << layer)) != 0;
  };
  ComponentLists& lists = eng->lists();
  ComponentList& meshes = lists.Of(TrackedType::MeshRenderer);
  meshes.Prepare();
  for (Component* c : meshes.items()) {
    if (!visible(c)) continue;
    auto* mr = static_cast<MeshRenderer*>(c);
    GameObject* g = c->gameObject();
    {
      {
        const Material& mat = mr->material();
        Vec4 col = mat.EffectiveColor();
        if (col.a <= 0.001f) continue;
        // localToWorld * translate(center) * scale(size), column by column, in the order
        // glm's products add them up (the same bits).
        Mat4 m = g->transform().localToWorldMatrix();
        Vec3 sc = PrimitiveScale(*mr);
        m[3] = m[0] * mr->center.x + m[1] * mr->center.y + m[2] * mr->center.z + m[3];
        m[0] *= sc.x, m[1] *= sc.y, m[2] *= sc.z;
        Item it;
        it.mesh = d.MeshFor(KeyFor(*mr));
        // Nothing of it on screen: not drawn (and, blended, not in the way of regrouping).
        const MeshEntry& me = d.meshes[static_cast<size_t>(it.mesh)];
        Mat4 mvp = d.vp * m;
        bool blended = mat.IsTransparent();
        if (blended) {
          it.rect = ProjectBounds(mvp, me.lo, me.hi, Screen::width, Screen::height);
          if (it.rect.empty()) continue;
        } else if (!MayShow(mvp, me.lo, me.hi)) {
          continue;
        }
        it.offsetFactor = mat.GetFloat(Material::kOffsetFactor);
        it.offsetUnits = mat.GetFloat(Material::kOffsetUnits);
        it.depth = glm::dot(Vec3(m[3]) - d.camPos, camFwd);
        SetInstance(it.inst, m, col, Vec4(mat.GetFloat(Material::kCutoff), mat.GetFloat(Material::kBrightness), mat.unlit ? 1 : 0, 0));
        if (blended) {
          it.parent = g->transform().parent();
          d.transparent.push_back(it);
        } else {
          d.opaque.push_back(it);
        }
      }
    }
  }
  ComponentList& shadows = lists.Of(TrackedType::BlobShadow);
  shadows.Prepare();
  for (Component* c : shadows.items()) {
    if (!visible(c)) continue;
    auto* bs = static_cast<BlobShadow*>(c);
    GameObject* g = c->gameObject();
    {
      {
        Vec3 p = g->transform().position();
        float groundY = p.y;
        if (probe && !probe(p, &groundY)) continue;
        if (p.y - groundY > bs->maxHeight) continue;
        float fade = bs->maxHeight > 0 ? 1.0f - std::clamp((p.y - groundY) / bs->maxHeight, 0.0f, 1.0f) : 1.0f;
        if (shadowMesh < 0) {
          PrimitiveKey k;
          k.type = PrimitiveType::Plane;
          k.segments = 4;
          shadowMesh = d.MeshFor(k);
        }
        float s = bs->radius * 2 * (0.6f + 0.4f * fade);
        Mat4 m = glm::translate(Mat4(1.0f), Vec3(p.x, groundY + bs->offsetY, p.z)) * glm::scale(Mat4(1.0f), Vec3(s, 1, s));
        Item it;
        it.mesh = shadowMesh;
        it.offsetFactor = it.offsetUnits = 0;
        it.depth = 0;
        SetInstance(it.inst, m, Vec4(0.05f, 0.06f, 0.1f, bs->opacity * fade), Vec4(0, 0, 1, 1));
        d.shadows.push_back(it);
      }
    }
  }
  ComponentList& lineList = lists.Of(TrackedType::LineRenderer);
  lineList.Prepare();
  for (Component* c : lineList.items()) {
    if (!visible(c)) continue;
    auto* lr = static_cast<LineRenderer*>(c);
    {
      {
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
            Vec3 s = glm::cross(dir, d.camPos - p);
            float sl = glm::length(s);
            s = sl > 1e-6f ? s / sl : Vec3(0, 1, 0);
            return s * (0.5f * (lr->startWidth + (lr->endWidth - lr->startWidth) * t));
          };
          Vec3 sa = side(a, ta), sb = side(b, tb);
          Vec4 ca = (lr->startColor + (lr->endColor - lr->startColor) * ta) * tint;
          Vec4 cb = (lr->startColor + (lr->endColor - lr->startColor) * tb) * tint;
          auto v = [&](const Vec3& p, const Vec4& c, float u) {
            d.lines.push_back(LineVertex{{p.x, p.y, p.z}, {c.r, c.g, c.b, c.a}, {u, scroll}});
          };
          float ua = along, ub = along + len;
          v(a - sa, ca, ua), v(a + sa, ca, ua), v(b + sb, cb, ub);
          v(a - sa, ca, ua), v(b + sb, cb, ub), v(b - sb, cb, ub);
          along = ub;
        }
      }
    }
  }
  if (d.opaque.empty() && d.transparent.empty() && d.shadows.empty() && d.lines.empty()) return;

  auto glStart = std::chrono::steady_clock::now();
  struct GlTimer {
    std::chrono::steady_clock::time_point start;
    double* out;
    ~GlTimer() { *out += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); }
  } glTimer{glStart, &stats_.glMs};
  if (d.meshesDirty) {
    glBindBuffer(GL_ARRAY_BUFFER, d.meshVbo);
    glBufferData(GL_ARRAY_BUFFER, d.allPositions.size() * sizeof(Vec3), d.allPositions.data(), GL_STATIC_DRAW);
    glBindVertexArray(d.meshVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.meshIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, d.allIndices.size() * sizeof(uint32_t), d.allIndices.data(), GL_STATIC_DRAW);
    d.meshesDirty = false;
  }
  // Opaque: grouped by mesh and offset so each group is one call.
  std::stable_sort(d.opaque.begin(), d.opaque.end(), [](const Item& a, const Item& b) {
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.offsetFactor != b.offsetFactor) return a.offsetFactor < b.offsetFactor;
    return a.offsetUnits < b.offsetUnits;
  });
  // Transparent: back to front, then regrouped where that changes no pixel.
  std::stable_sort(d.transparent.begin(), d.transparent.end(), [](const Item& a, const Item& b) { return a.depth > b.depth; });
  d.OrderTies();
  if (batching_) d.BatchTransparent();

  d.upload.clear();
  for (auto* list : {&d.opaque, &d.shadows, &d.transparent})
    for (const Item& it : *list) d.upload.push_back(it.inst);
  stats_.meshInstances += static_cast<int>(d.upload.size());

  const Light* light = Light::main();
  Vec3 lightDir = light ? light->Direction() : glm::normalize(Vec3(-0.35f, -1.0f, 0.45f));
  Vec3 lightCol = light ? Vec3(light->color) * light->intensity : Vec3(1, 0.97f, 0.92f);
  if (RenderSettings::skybox) lightCol *= Vec3(RenderSettings::skybox->sun);
  Vec3 ambient(RenderSettings::ambientLight);
  Vec3 fogColor(RenderSettings::fogColor);
  Vec3 fog(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance, RenderSettings::fog && !overlay ? 1 : 0);
  auto setCommon = [&](const Impl::Uniforms& u) {
    glUniformMatrix4fv(u.vp, 1, GL_FALSE, &d.vp[0][0]);
    glUniform3fv(u.camPos, 1, &d.camPos[0]);
    if (u.lightDir >= 0) glUniform3fv(u.lightDir, 1, &lightDir[0]);
    if (u.lightColor >= 0) glUniform3fv(u.lightColor, 1, &lightCol[0]);
    if (u.ambient >= 0) glUniform3fv(u.ambient, 1, &ambient[0]);
    glUniform3fv(u.fogColor, 1, &fogColor[0]);
    glUniform3fv(u.fog, 1, &fog[0]);
  };

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  if (!d.upload.empty()) {
    glUseProgram(d.meshProg);
    setCommon(d.mu);
    glBindVertexArray(d.meshVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.instVbo);
    glBufferData(GL_ARRAY_BUFFER, d.upload.size() * sizeof(Instance), d.upload.data(), GL_STREAM_DRAW);
    size_t base = 0;
    auto drawList = [&](const std::vector<Item>& list, int* passDraws) {
      size_t i = 0;
      while (i < list.size()) {
        size_t j = i + 1;
        while (batching_ && j < list.size() && list[j].SameDraw(list[i])) ++j;
        const Item& it = list[i];
        bool offset = it.offsetFactor != 0 || it.offsetUnits != 0;
        if (offset) {
          glEnable(GL_POLYGON_OFFSET_FILL);
          glPolygonOffset(it.offsetFactor, it.offsetUnits);
        }
        size_t first = base + i;
        for (GLuint a = 0; a < 4; ++a)
          glVertexAttribPointer(1 + a, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                reinterpret_cast<void*>(first * sizeof(Instance) + a * 16));
        glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(first * sizeof(Instance) + offsetof(Instance, color)));
        glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(first * sizeof(Instance) + offsetof(Instance, params)));
        const MeshEntry& me = d.meshes[it.mesh];
        glDrawElementsInstancedBaseVertex(GL_TRIANGLES, me.indexCount, GL_UNSIGNED_INT,
                                          reinterpret_cast<void*>(me.firstIndex * sizeof(uint32_t)),
                                          static_cast<GLsizei>(j - i), me.baseVertex);
        ++stats_.drawCalls;
        ++*passDraws;
        if (offset) glDisable(GL_POLYGON_OFFSET_FILL);
        i = j;
      }
      base += list.size();
    };
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    drawList(d.opaque, &stats_.opaqueDraws);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -4);
    drawList(d.shadows, &stats_.shadowDraws);
    glDisable(GL_POLYGON_OFFSET_FILL);
    drawList(d.transparent, &stats_.transparentDraws);
  }
  if (!d.lines.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(d.lineProg);
    setCommon(d.lu);
    glBindVertexArray(d.lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, d.lineVbo);
    glBufferData(GL_ARRAY_BUFFER, d.lines.size() * sizeof(LineVertex), d.lines.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(d.lines.size()));
    ++stats_.drawCalls;
    stats_.lineVertices += static_cast<int>(d.lines.size());
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

bool Renderer::ReadPixels(std::vector<uint8_t>* rgba, int* width, int* height) {
  int w = Screen::width, h = Screen::height;
  std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, target_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (!gl::TakeError().empty()) return false;
  rgba->resize(raw.size());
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
