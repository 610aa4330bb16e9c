#pragma once
// Models as JSON prefabs. A resource path such as "prefabs/characters/Kivaro" names the file
// <asset root>/prefabs/characters/Kivaro.json; the asset root defaults to the source tree's
// assets/ folder. A loaded model is a template in the engine's asset scene: it never acts
// and is only copied from (engine::Instantiate). The format is described in assets/README.md.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

class PrefabLoader {
 public:
  static void SetAssetRoot(const std::string& dir);  // empty restores the default
  static const std::string& AssetRoot();
  static std::string FileFor(const std::string& path);  // the .json file of a resource path
  static bool Exists(const std::string& path);

  // The template of a path, loaded into the asset scene once per engine. A path that names
  // no resource, or a file that is not a prefab, gives null and one log line.
  static GameObject* Load(const std::string& path);
  // Builds a template from JSON text into the asset scene; `where` names it in log lines.
  static GameObject* LoadFromText(const std::string& text, const std::string& where);
  // The same from parsed text (a discarded or non-object document logs and gives null).
  static GameObject* LoadFromJson(const nlohmann::json& doc, const std::string& where);
  // A whole file's bytes; false when it cannot be opened or read.
  static bool ReadFile(const std::string& file, std::string* out);
  // Builds a node tree into `scene` (the asset scene for templates). Component fields are
  // set once the whole tree exists, so references may point at any node.
  static GameObject* Build(const nlohmann::json& node, Scene& scene, const std::string& where);
  // Forgets which paths were loaded (templates stay in the asset scene until it is cleared).
  static void ClearCache();
};

// The model of a path copied into the active scene; null when the path names nothing.
GameObject* InstantiatePrefab(const std::string& path, GameObject* parent = nullptr);

}  // namespace engine
