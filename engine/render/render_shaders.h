#pragma once
// The scene renderer's shader sources. Every source starts with the desktop version line, so
// the shader-compile helper can swap it for another header; the bodies keep to what GLSL ES
// 3.00 also takes (explicit float literals, no desktop-only built-ins).
//
// The mesh program comes in three variants, so that no pixel pays for what its draw does not
// use: plain (lit or unlit, fogged), dissolving (`_Cutoff` > 0: discards by noise) and the
// blob shadow disc. A program without `discard` lets the software rasteriser test and write
// depth before shading.
#include <string>

namespace engine::shaders {

enum class MeshVariant { kPlain, kCutoff, kShadow };

const char* MeshVertex();
std::string MeshFragment(MeshVariant variant);
const char* LineVertex();
const char* LineFragment();
// The sky: a full-screen triangle at the far plane; drawn after the opaque meshes with the
// depth test, so only the pixels nothing covers are shaded.
const char* SkyVertex();
const char* SkyFragment();

}  // namespace engine::shaders
