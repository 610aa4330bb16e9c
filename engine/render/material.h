#pragma once
// Surface properties of a renderer, by name, as the game sets them: colours (`_Color`, and
// `_MainColor`, whose alpha makes a model translucent), floats (`_Cutoff` dissolves the model
// by noise, `_Brightness` adds white, `_OffsetFactor` / `_OffsetUnits` set polygon offset) and
// texture offsets (`_MainTex`, scrolls the stripe pattern of lines). A plain value: each
// renderer owns its own copy, so changing one model never changes another.
#include <map>
#include <string>

#include "engine/core/math.h"

namespace engine {

class Material {
 public:
  Material();  // `_Color` white
  explicit Material(const Vec4& color);

  const std::string& name() const { return name_; }
  void SetName(const std::string& n) { name_ = n; }

  // True for every property this material carries (set by the model or by code).
  bool HasProperty(const std::string& name) const;

  // Missing properties read as 0 (floats, offsets) or white (colours).
  float GetFloat(const std::string& name) const;
  void SetFloat(const std::string& name, float v);
  Vec4 GetColor(const std::string& name) const;
  void SetColor(const std::string& name, const Vec4& c);
  Vec2 GetTextureOffset(const std::string& name) const;
  void SetTextureOffset(const std::string& name, const Vec2& o);

  // Shorthands for `_Color`.
  Vec4 color() const { return GetColor("_Color"); }
  void SetColor(const Vec4& c) { SetColor("_Color", c); }

  // What the renderer draws with: `_Color` times `_MainColor` (when present).
  Vec4 EffectiveColor() const;
  // Drawn in the transparent pass: the colour's alpha is below 1, or `transparent` is set.
  bool IsTransparent() const;

  bool transparent = false;  // blended even when opaque (effects that fade)
  bool unlit = false;        // ignores the light: glows, beams, sparks
  bool doubleSided = false;

  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, Vec4>& colors() const { return colors_; }
  const std::map<std::string, Vec2>& offsets() const { return offsets_; }

 private:
  std::string name_;
  std::map<std::string, float> floats_;
  std::map<std::string, Vec4> colors_;
  std::map<std::string, Vec2> offsets_;
};

// Parses "#RRGGBB" or "#RRGGBBAA" into a colour; false (and `out` untouched) otherwise.
bool ParseHexColorRgba(const std::string& text, Vec4* out);
inline bool ParseHexColor(const std::string& text, Vec4* out) { return ParseHexColorRgba(text, out); }

}  // namespace engine
