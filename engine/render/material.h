#pragma once
// Surface properties of a renderer, by name, as the game sets them: colours (`_Color`, and
// `_MainColor`, whose alpha makes a model translucent), floats (`_Cutoff` dissolves the model
// by noise, `_Brightness` adds white, `_OffsetFactor` / `_OffsetUnits` set polygon offset) and
// texture offsets (`_MainTex`, scrolls the stripe pattern of lines). A plain value: each
// renderer owns its own copy, so changing one model never changes another. Names are the
// interface (prefabs, tweens, game code); the hot paths use property ids (PropertyToID), and
// the values sit inline, so copying a material for a bullet allocates nothing.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Material {
 public:
  // Ids of the properties the renderer reads; PropertyToID gives these for their names.
  enum : int { kColor, kMainColor, kCutoff, kBrightness, kOffsetFactor, kOffsetUnits, kMainTex };
  // The id of a property name, the same for the whole process.
  static int PropertyToID(const std::string& name);
  static const std::string& PropertyName(int id);

  Material();  // `_Color` white
  explicit Material(const Vec4& color);

  const std::string& name() const { return name_; }
  void SetName(const std::string& n) { name_ = n; }

  // True for every property this material carries (set by the model or by code).
  bool HasProperty(const std::string& name) const;
  bool HasProperty(int id) const;

  // Missing properties read as 0 (floats, offsets) or white (colours).
  float GetFloat(const std::string& name) const { return GetFloat(PropertyToID(name)); }
  void SetFloat(const std::string& name, float v) { SetFloat(PropertyToID(name), v); }
  Vec4 GetColor(const std::string& name) const { return GetColor(PropertyToID(name)); }
  void SetColor(const std::string& name, const Vec4& c) { SetColor(PropertyToID(name), c); }
  Vec2 GetTextureOffset(const std::string& name) const { return GetTextureOffset(PropertyToID(name)); }
  void SetTextureOffset(const std::string& name, const Vec2& o) { SetTextureOffset(PropertyToID(name), o); }
  float GetFloat(int id) const;
  void SetFloat(int id, float v);
  Vec4 GetColor(int id) const;
  void SetColor(int id, const Vec4& c);
  Vec2 GetTextureOffset(int id) const;
  void SetTextureOffset(int id, const Vec2& o);

  // Shorthands for `_Color`.
  Vec4 color() const { return GetColor(kColor); }
  void SetColor(const Vec4& c) { SetColor(kColor, c); }

  // What the renderer draws with: `_Color` times `_MainColor` (when present).
  Vec4 EffectiveColor() const;
  // Drawn in the transparent pass: the colour's alpha is below 1, or `transparent` is set.
  bool IsTransparent() const;

  // Changes with every property set, never repeated: two materials with the same stamp hold
  // the same properties (a copy keeps it). The flags below are not part of it.
  uint64_t stamp() const { return stamp_; }

  bool transparent = false;  // blended even when opaque (effects that fade)
  bool unlit = false;        // ignores the light: glows, beams, sparks
  bool doubleSided = false;
  bool seeThrough = false;   // opaque, and shown as a faint silhouette where the world hides it

  // Every property of a kind by name (a copy, for listing).
  std::map<std::string, float> floats() const;
  std::map<std::string, Vec4> colors() const;
  std::map<std::string, Vec2> offsets() const;

 private:
  enum Kind : uint8_t { kFloat, kColorKind, kOffset };
  struct Prop {
    int32_t id = 0;
    Kind kind = kFloat;
    Vec4 value{0};
  };
  static constexpr int kInline = 6;  // a model's usual handful; more go to `more_`
  const Prop* Find(int id, Kind kind) const;
  Prop& Put(int id, Kind kind);
  template <class F>
  void ForEach(F&& f) const {
    for (int i = 0; i < count_; ++i) f(inline_[static_cast<size_t>(i)]);
    for (const Prop& p : more_) f(p);
  }

  std::string name_;
  std::array<Prop, kInline> inline_{};
  int count_ = 0;
  std::vector<Prop> more_;
  uint64_t stamp_ = 0;
  static inline uint64_t stamps_ = 0;
};

// Parses "#RRGGBB" or "#RRGGBBAA" into a colour; false (and `out` untouched) otherwise.
bool ParseHexColorRgba(const std::string& text, Vec4* out);
inline bool ParseHexColor(const std::string& text, Vec4* out) { return ParseHexColorRgba(text, out); }

}  // namespace engine
