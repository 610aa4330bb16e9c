#pragma once
// The sky per theme and the scene-wide render settings. A sky material is a small JSON file
// (assets/<path>.json, for example assets/SkyBox/forest/forestSkyBox.json):
//   {"top": "#4a9be8", "horizon": "#bfe6ff", "bottom": "#7cc25a",
//    "fog": "#cfeaff", "fogStart": 60, "fogEnd": 260, "ambient": "#8a95a8",
//    "sun": "#fff6e0", "shafts": false}
// Colours are "#RRGGBB"; every key is optional.
#include <memory>
#include <string>

#include "engine/core/math.h"

namespace engine {

struct SkyMaterial {
  std::string name;
  Vec4 top{0.33f, 0.6f, 0.92f, 1};
  Vec4 horizon{0.78f, 0.9f, 1.0f, 1};
  Vec4 bottom{0.55f, 0.72f, 0.5f, 1};
  Vec4 fogColor{0.8f, 0.9f, 1.0f, 1};
  float fogStart = 60.0f;
  float fogEnd = 260.0f;
  Vec4 ambient{0.55f, 0.58f, 0.65f, 1};
  Vec4 sun{1, 0.97f, 0.9f, 1};
  bool shafts = false;  // light shafts from above (underwater)

  // Loads assets/<path>.json once and caches it. A missing or bad file logs one line and
  // gives null (the sky stays as it was).
  static std::shared_ptr<const SkyMaterial> Load(const std::string& path);
  // Parses the JSON text; false with a message when it is not a JSON object.
  static bool Parse(const std::string& json, SkyMaterial* out, std::string* error);
};

// What the scene looks like around its objects.
struct RenderSettings {
  static std::shared_ptr<const SkyMaterial> skybox;  // null: the default sky
  static bool fog;
  static Vec4 fogColor;
  static float fogStartDistance;
  static float fogEndDistance;
  static Vec4 ambientLight;

  // Sets the sky and takes its fog and ambient colours. Null keeps everything as it is.
  static void SetSkybox(std::shared_ptr<const SkyMaterial> sky);
  // Back to the default sky and fog (a fresh game in the same process).
  static void Reset();
};

}  // namespace engine
