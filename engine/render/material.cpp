/*
 * Stores a material's properties as small records found by id and kind, and keeps the process-wide
 * table that turns names into ids. Setters go through Put, which finds or adds a record and renews
 * the stamp; getters go through Find and fall back to a default without adding a record. The
 * listing methods walk the same records and turn ids back into names.
 */
#include "engine/render/material.h"

#include <cctype>
#include <cstdlib>
#include <unordered_map>

namespace engine {

namespace {
struct PropertyTable {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
  // An id is a position in `names`, so this order must match the enum: `_Color` gets 0 and
  // `_MainTex` 6.
  PropertyTable() {
    // In the order of Material's ids.
    for (const char* n : {"_Color", "_MainColor", "_Cutoff", "_Brightness", "_OffsetFactor", "_OffsetUnits", "_MainTex"})
      Add(n);
  }
  int Add(const std::string& n) {
    int id = static_cast<int>(names.size());
    names.push_back(n);
    ids.emplace(n, id);
    return id;
  }
};
PropertyTable& Table() {
  static PropertyTable t;
  return t;
}
}  // namespace

int Material::PropertyToID(const std::string& name) {
  PropertyTable& t = Table();
  auto it = t.ids.find(name);
  // An unknown name is registered even when the caller only reads, so the table grows with each
  // new name and never shrinks.
  return it != t.ids.end() ? it->second : t.Add(name);
}

const std::string& Material::PropertyName(int id) {
  static const std::string none;
  PropertyTable& t = Table();
  return id >= 0 && static_cast<size_t>(id) < t.names.size() ? t.names[static_cast<size_t>(id)] : none;
}

Material::Material() { SetColor(kColor, Vec4(1, 1, 1, 1)); }

Material::Material(const Vec4& color) { SetColor(kColor, color); }

// Kind is part of the match: one id can hold a float, a colour and an offset side by side.
const Material::Prop* Material::Find(int id, Kind kind) const {
  for (int i = 0; i < count_; ++i) {
    const Prop& p = inline_[static_cast<size_t>(i)];
    if (p.id == id && p.kind == kind) return &p;
  }
  for (const Prop& p : more_)
    if (p.id == id && p.kind == kind) return &p;
  return nullptr;
}

Material::Prop& Material::Put(int id, Kind kind) {
  // Renewed even if the value set is the same as before, so an equal value still gives a new
  // stamp.
  stamp_ = ++stamps_;
  if (const Prop* p = Find(id, kind)) return const_cast<Prop&>(*p);
  Prop* slot;
  if (count_ < kInline) {
    slot = &inline_[static_cast<size_t>(count_++)];
  } else {
    // The returned reference is good only until the next Put, as growing this vector may move its
    // records.
    more_.emplace_back();
    slot = &more_.back();
  }
  slot->id = id;
  slot->kind = kind;
  slot->value = Vec4(0);
  return *slot;
}

bool Material::HasProperty(const std::string& name) const { return HasProperty(PropertyToID(name)); }

bool Material::HasProperty(int id) const { return Find(id, kFloat) || Find(id, kColorKind) || Find(id, kOffset); }

float Material::GetFloat(int id) const {
  const Prop* p = Find(id, kFloat);
  return p ? p->value.x : 0.0f;
}

void Material::SetFloat(int id, float v) { Put(id, kFloat).value.x = v; }

Vec4 Material::GetColor(int id) const {
  const Prop* p = Find(id, kColorKind);
  return p ? p->value : Vec4(1, 1, 1, 1);
}

void Material::SetColor(int id, const Vec4& c) { Put(id, kColorKind).value = c; }

Vec2 Material::GetTextureOffset(int id) const {
  const Prop* p = Find(id, kOffset);
  return p ? Vec2(p->value) : Vec2(0, 0);
}

void Material::SetTextureOffset(int id, const Vec2& o) { Put(id, kOffset).value = Vec4(o, 0, 0); }

Vec4 Material::EffectiveColor() const {
  Vec4 c = GetColor(kColor);
  if (const Prop* p = Find(kMainColor, kColorKind)) c *= p->value;
  return c;
}

// The margin forgives rounding in a product of alphas, yet 254/255 (about 0.996) still counts as
// translucent.
bool Material::IsTransparent() const { return transparent || EffectiveColor().a < 0.999f; }

std::map<std::string, float> Material::floats() const {
  std::map<std::string, float> out;
  ForEach([&](const Prop& p) {
    if (p.kind == kFloat) out[PropertyName(p.id)] = p.value.x;
  });
  return out;
}

std::map<std::string, Vec4> Material::colors() const {
  std::map<std::string, Vec4> out;
  ForEach([&](const Prop& p) {
    if (p.kind == kColorKind) out[PropertyName(p.id)] = p.value;
  });
  return out;
}

std::map<std::string, Vec2> Material::offsets() const {
  std::map<std::string, Vec2> out;
  ForEach([&](const Prop& p) {
    if (p.kind == kOffset) out[PropertyName(p.id)] = Vec2(p.value);
  });
  return out;
}

bool ParseHexColorRgba(const std::string& text, Vec4* out) {
  std::string s = text;
  if (!s.empty() && s[0] == '#') s = s.substr(1);
  if (s.size() != 6 && s.size() != 8) return false;
  // Checked digit by digit because strtoul would accept a sign or stop early at a bad character.
  for (char ch : s)
    if (!std::isxdigit(static_cast<unsigned char>(ch))) return false;
  // Eight digits fill 32 bits, which unsigned long always holds. "#FF8000" gives bytes 255, 128
  // and 0, so the colour is about (1, 0.502, 0) with alpha 1.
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
