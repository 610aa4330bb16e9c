#include "engine/render/material.h"

#include <cctype>
#include <cstdlib>

namespace engine {

Material::Material() { colors_["_Color"] = Vec4(1, 1, 1, 1); }

Material::Material(const Vec4& color) { colors_["_Color"] = color; }

bool Material::HasProperty(const std::string& name) const {
  return floats_.count(name) || colors_.count(name) || offsets_.count(name);
}

float Material::GetFloat(const std::string& name) const {
  auto it = floats_.find(name);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& name, float v) { floats_[name] = v; }

Vec4 Material::GetColor(const std::string& name) const {
  auto it = colors_.find(name);
  return it == colors_.end() ? Vec4(1, 1, 1, 1) : it->second;
}

void Material::SetColor(const std::string& name, const Vec4& c) { colors_[name] = c; }

Vec2 Material::GetTextureOffset(const std::string& name) const {
  auto it = offsets_.find(name);
  return it == offsets_.end() ? Vec2(0, 0) : it->second;
}

void Material::SetTextureOffset(const std::string& name, const Vec2& o) { offsets_[name] = o; }

Vec4 Material::EffectiveColor() const {
  Vec4 c = GetColor("_Color");
  auto it = colors_.find("_MainColor");
  if (it != colors_.end()) c *= it->second;
  return c;
}

bool Material::IsTransparent() const { return transparent || EffectiveColor().a < 0.999f; }

bool ParseHexColorRgba(const std::string& text, Vec4* out) {
  std::string s = text;
  if (!s.empty() && s[0] == '#') s = s.substr(1);
  if (s.size() != 6 && s.size() != 8) return false;
  for (char ch : s)
    if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
  unsigned long v = std::strtoul(s.c_str(), nullptr, 16);
  Vec4 c;
  if (s.size() == 6) {
    c = Vec4(((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f, 1.0f);
  } else {
    c = Vec4(((v >> 24) & 255) / 255.0f, ((v >> 16) & 255) / 255.0f, ((v >> 8) & 255) / 255.0f, (v & 255) / 255.0f);
  }
  *out = c;
  return true;
}

}  // namespace engine
