/*
 * Loads sky materials from JSON and holds the global render settings that the renderer reads each
 * frame. Load finds and caches a material, Parse fills it over its defaults, and SetSkybox copies
 * its fog and ambient values into the settings.
 */
#include "engine/render/sky.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/material.h"

namespace engine {

// These starting values are repeated in Reset, so change both together.
std::shared_ptr<const SkyMaterial> RenderSettings::skybox;
bool RenderSettings::fog = true;
Vec4 RenderSettings::fogColor{0.8f, 0.9f, 1.0f, 1};
float RenderSettings::fogStartDistance = 60.0f;
float RenderSettings::fogEndDistance = 260.0f;
Vec4 RenderSettings::ambientLight{0.55f, 0.58f, 0.65f, 1};

namespace {
// A missing key or a value of another type leaves the default in place.
void ReadColor(const nlohmann::json& j, const char* key, Vec4* out) {
  auto it = j.find(key);
  if (it != j.end() && it->is_string()) ParseHexColorRgba(it->get<std::string>(), out);
}
void ReadFloat(const nlohmann::json& j, const char* key, float* out) {
  auto it = j.find(key);
  if (it != j.end() && it->is_number()) *out = it->get<float>();
}
}  // namespace

bool SkyMaterial::Parse(const std::string& text, SkyMaterial* out, std::string* error) {
  // The false argument turns exceptions off; bad text gives a discarded value instead.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    if (error) *error = "not a JSON object";
    return false;
  }
  ReadColor(j, "top", &out->top);
  ReadColor(j, "horizon", &out->horizon);
  ReadColor(j, "bottom", &out->bottom);
  ReadColor(j, "fog", &out->fogColor);
  ReadFloat(j, "fogStart", &out->fogStart);
  ReadFloat(j, "fogEnd", &out->fogEnd);
  ReadColor(j, "ambient", &out->ambient);
  ReadColor(j, "sun", &out->sun);
  if (auto it = j.find("shafts"); it != j.end() && it->is_boolean()) out->shafts = it->get<bool>();
  return true;
}

std::shared_ptr<const SkyMaterial> SkyMaterial::Load(const std::string& path) {
  // Keyed by the path as given and kept for the whole process, so later edits to a file are not
  // picked up.
  static std::map<std::string, std::shared_ptr<const SkyMaterial>> cache;
  auto it = cache.find(path);
  if (it != cache.end()) return it->second;
  std::string file = std::string(KIVARO_ASSET_DIR) + "/" + path + ".json";
  std::ifstream in(file);
  std::shared_ptr<SkyMaterial> sky;
  if (!in) {
    Log("sky: no sky material '" + path + "'");
  } else {
    std::stringstream ss;
    ss << in.rdbuf();
    auto s = std::make_shared<SkyMaterial>();
    s->name = path;
    std::string error;
    if (SkyMaterial::Parse(ss.str(), s.get(), &error))
      sky = s;
    else
      Log("sky: " + file + ": " + error);
  }
  cache[path] = sky;  // a missing file is reported once
  return sky;
}

void RenderSettings::SetSkybox(std::shared_ptr<const SkyMaterial> sky) {
  if (!sky) return;
  skybox = sky;
  // These are copies, so they can be changed afterwards without touching the shared material. The
  // fog switch itself is left alone.
  fogColor = sky->fogColor;
  fogStartDistance = sky->fogStart;
  fogEndDistance = sky->fogEnd;
  ambientLight = sky->ambient;
}

void RenderSettings::Reset() {
  skybox.reset();
  fog = true;
  fogColor = Vec4(0.8f, 0.9f, 1.0f, 1);
  fogStartDistance = 60.0f;
  fogEndDistance = 260.0f;
  ambientLight = Vec4(0.55f, 0.58f, 0.65f, 1);
}

}  // namespace engine
