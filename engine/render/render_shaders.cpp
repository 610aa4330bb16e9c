/*
 * Holds the GLSL for the mesh, line and sky programs and hands it out as text for the renderer to
 * build. Most sources are fixed strings; the mesh fragment shader is put together per variant from
 * one shared body. Each vertex stage's outputs must match its fragment stage's inputs in name and
 * type, and the attribute locations must match the vertex arrays the renderer sets up. Meshes and
 * lines use the same fog formula: with fog from 10 to 30, `uFog` starts (10, 0.05), so a point 20
 * away is half fogged.
 */
#include "engine/render/render_shaders.h"

namespace engine::shaders {
namespace {

// Locations 1 to 6 advance once per instance, and iM0 to iM3 are the model matrix's columns.
// Cofactors keep normals perpendicular: a scale of (2, 1, 1) turns normal (1, 1, 0) into (1, 2,
// 0), still at right angles to the stretched face. The 1e-30 floor avoids dividing by zero for
// corners whose normal is 0. Brightness mixes towards white after lighting, so it also acts on
// unlit meshes.
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 iM0;
layout(location = 2) in vec4 iM1;
layout(location = 3) in vec4 iM2;
layout(location = 4) in vec4 iM3;
layout(location = 5) in vec4 iColor;
layout(location = 6) in vec4 iParams;
layout(location = 7) in vec3 aNormal;
uniform mat4 uVP;
uniform vec3 uCamPos;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uGhost;  // the see-through pass: silhouette colour and opacity (0: off)
out vec3 vWorld;
out vec3 vLocal;
flat out vec4 vColor;
flat out vec4 vShade;
flat out vec4 vParams;
void main() {
  mat4 m = mat4(iM0, iM1, iM2, iM3);
  vec4 w = m * vec4(aPos, 1.0);
  vWorld = w.xyz;
  vLocal = aPos;
  vColor = iColor;
  vParams = iParams;
  // Flat shading: the last corner of each triangle carries the face's normal, and a flat
  // output takes that corner's value over the whole face. The model matrix's cofactors carry
  // a normal into the world (also under uneven scaling); a face is lit on the side the camera
  // sees, and every point of a flat face lies on the same side.
  mat3 r = mat3(m);
  vec3 n = mat3(cross(r[1], r[2]), cross(r[2], r[0]), cross(r[0], r[1])) * aNormal;
  if (dot(n, uCamPos - w.xyz) < 0.0) n = -n;
  n *= inversesqrt(max(dot(n, n), 1e-30));
  vec3 c = iColor.rgb;
  if (iParams.z < 0.5) {
    float diff = max(dot(n, -uLightDir), 0.0);
    c *= uAmbient + uLightColor * diff;
  }
  c = mix(c, vec3(1.0), clamp(iParams.y, 0.0, 1.0));
  vShade = uGhost.a > 0.0 ? vec4(mix(iColor.rgb, uGhost.rgb, 0.6), uGhost.a) : vec4(c, iColor.a);
  gl_Position = uVP * w;
})";

// The face's colour comes lit from the vertex stage; the pixels add the fog by their distance.
// params: x _Cutoff, y _Brightness, z unlit. The variant's define comes after the version line.
const char* kMeshFsBody = R"(
in vec3 vWorld;
in vec3 vLocal;
flat in vec4 vColor;
flat in vec4 vShade;
flat in vec4 vParams;
uniform vec3 uCamPos;
uniform vec3 uFogColor;
uniform vec3 uFog;  // start, 1 / (end - start), on
uniform vec4 uGhost;
out vec4 oColor;
#ifdef CUTOFF
float Hash(vec3 p) {
  p = fract(p * 0.3183099 + vec3(0.11, 0.17, 0.13));
  p *= 17.0;
  return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
#endif
void main() {
#ifdef SHADOW
  // A soft disc; where it fades to nothing the blending leaves the pixel as it was.
  float r = length(vLocal.xz) * 2.0;
  oColor = vec4(vColor.rgb, vColor.a * (1.0 - smoothstep(0.35, 1.0, r)));
#else
#ifdef CUTOFF
  if (Hash(floor(vLocal * 9.0)) < vParams.x) discard;
#endif
  vec3 c = vShade.rgb;
  if (uFog.z > 0.5 && uGhost.a <= 0.0) {
    float f = clamp((length(uCamPos - vWorld) - uFog.x) * uFog.y, 0.0, 1.0);
    c = mix(c, uFogColor, f);
  }
  oColor = vec4(c, vShade.a);
#endif
})";

// Positions arrive in world space, so there is no model matrix. `aUv.x` is the distance along the
// line and `aUv.y` the scroll: stripes repeat every 2 units, and adding 1 to the scroll moves them
// one whole cycle.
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
uniform vec3 uFog;  // start, 1 / (end - start), on
out vec4 oColor;
void main() {
  float stripe = 0.85 + 0.15 * sin((vUv.x * 0.5 - vUv.y) * 6.2831853);
  vec3 c = vColor.rgb * stripe;
  if (uFog.z > 0.5) {
    float f = clamp((length(uCamPos - vWorld) - uFog.x) * uFog.y, 0.0, 1.0);
    c = mix(c, uFogColor, f);
  }
  oColor = vec4(c, vColor.a);
})";

// The view direction through a far-plane point, p.xyz / p.w - eye, scaled by p.w: linear
// across the screen, so the corners give it and the pixels only normalise it.
const char* kSkyVs = R"(#version 330 core
uniform mat4 uInvVP;
uniform vec3 uCamPos;
out vec3 vDir;
void main() {
  vec2 ndc = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vec4 p = uInvVP * vec4(ndc, 1.0, 1.0);
  vDir = p.xyz - uCamPos * p.w;
  gl_Position = vec4(ndc, 1.0, 1.0);
})";

// Above the horizon the top colour comes in as d.y^0.55, below it the ground's as (-d.y)^0.45.
const char* kSkyFs = R"(#version 330 core
in vec3 vDir;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uShafts;
out vec4 oColor;
void main() {
  vec3 d = normalize(vDir);
  bool up = d.y >= 0.0;
  vec3 c = mix(uHorizon, up ? uTop : uBottom, pow(abs(d.y), up ? 0.55 : 0.45));
  if (uShafts > 0.5) {
    float s = max(0.0, sin(d.x * 23.0 + d.z * 11.0)) * max(0.0, sin(d.x * 7.0 - d.z * 5.0));
    c += vec3(0.10, 0.14, 0.12) * s * smoothstep(-0.1, 0.7, d.y);
  }
  oColor = vec4(c, 1.0);
})";

}  // namespace

const char* MeshVertex() { return kMeshVs; }

// Returned by value because it is assembled here, so the caller must keep the string while using
// its `c_str()`. Init casts 0, 1 and 2 to the variant, so the enum's order decides the program's
// slot.
std::string MeshFragment(MeshVariant variant) {
  std::string s = "#version 330 core\n";
  // Noise is taken per cell of 1/9 in mesh space, so the holes move with the mesh. At `_Cutoff`
  // 0.3 a cell hashing to 0.2 vanishes and one at 0.5 stays.
  if (variant == MeshVariant::kCutoff) s += "#define CUTOFF 1\n";
  // The unit plane reaches 0.5 from its centre, doubled to 1 at the edge, so the disc has faded
  // out before the corners.
  if (variant == MeshVariant::kShadow) s += "#define SHADOW 1\n";
  return s + kMeshFsBody;
}

const char* LineVertex() { return kLineVs; }
const char* LineFragment() { return kLineFs; }
// Vertex ids give corners (-1, -1), (3, -1) and (-1, 3), so no vertex buffer is needed. Depth
// comes out as 1, equal to the cleared buffer, hence the sky needs GL_LEQUAL to pass.
const char* SkyVertex() { return kSkyVs; }
// Both halves start from the horizon colour at d.y = 0, so no seam shows. At d.y = 0.25 the top
// colour has about 47 % weight.
const char* SkyFragment() { return kSkyFs; }

}  // namespace engine::shaders
