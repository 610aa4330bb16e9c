/*
 * Turns JSON documents into trees of GameObjects and keeps one template per resource path. Load
 * looks in the path cache, then reads the file and passes it through LoadFromText and LoadFromJson
 * to Build, aimed at the engine's asset scene. Build makes two passes with one TreeBuilder: the
 * first creates nodes and bare components, the second fills in component fields, so a field may
 * refer to a node that comes later in the document. The asset root and the cache are process-wide
 * statics, and setting the root empties the cache.
 */
#include "engine/assets/prefab_loader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/assets/component_registry.h"
#include "engine/assets/json_reader.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

#ifndef KIVARO_ASSET_DIR
#define KIVARO_ASSET_DIR "assets"
#endif

namespace engine {
namespace {

std::string& Root() {
  static std::string root = KIVARO_ASSET_DIR;
  return root;
}

std::map<std::string, Ref<GameObject>>& Cache() {
  static std::map<std::string, Ref<GameObject>> cache;
  return cache;
}

// Nested prefabs ("prefab": "prefabs/coin") may not include themselves forever.
constexpr int kMaxIncludeDepth = 8;

// A component made in the first pass whose fields wait for the second. `desc` points into parsed
// JSON that must stay alive until ApplyComponents has run.
struct PendingComponent {
  Ref<Component> component;
  Ref<GameObject> prefabRoot;  // references resolve from the root of the model they were written in
  const ComponentType* type;
  const nlohmann::json* desc;
};

// Returns false when the key is absent or does not convert, so the caller leaves that part of the
// transform alone. A bare number is accepted: "scale": 2 gives Vec3(2).
bool ReadVec3(const nlohmann::json& node, const char* key, Vec3* out) {
  auto it = node.find(key);
  if (it == node.end()) return false;
  if (it->is_number()) {
    *out = Vec3(it->get<float>());
    return true;
  }
  FieldValue v = FieldValueFromJson(*it, FieldValue(Vec3(0)));
  if (auto p = std::get_if<Vec3>(&v)) {
    *out = *p;
    return true;
  }
  return false;
}

bool ReadText(const std::string& file, std::string* out) { return PrefabLoader::ReadFile(file, out); }

class TreeBuilder {
 public:
  TreeBuilder(Scene& scene, std::string where) : scene_(scene), where_(std::move(where)) {}

  GameObject* BuildNode(const nlohmann::json& node, GameObject* parent, GameObject* prefabRoot, int depth) {
    if (!node.is_object()) {
      Log("prefab " + where_ + ": a node is not a JSON object");
      return nullptr;
    }
    // An included model keeps its own content; the including node may rename, place and
    // switch it.
    const nlohmann::json* content = &node;
    // A node with a string "prefab" takes its content from that file; its own "components" and
    // "children" are not read.
    if (auto inc = node.find("prefab"); inc != node.end() && inc->is_string()) {
      // depth counts includes, not tree levels, since children pass it on unchanged: nodes at
      // depth 0 to 7 may include, so a ninth nested include is refused.
      if (depth >= kMaxIncludeDepth) {
        Log("prefab " + where_ + ": includes nest too deep at " + inc->get<std::string>());
        return nullptr;
      }
      std::string text;
      std::string path = inc->get<std::string>();
      if (!ReadText(PrefabLoader::FileFor(path), &text)) {
        Log("prefab " + where_ + ": included model '" + path + "' not found");
        return nullptr;
      }
      // Held by pointer so the document keeps its address while deeper includes grow the vector;
      // pending components point into it.
      included_.push_back(std::make_unique<nlohmann::json>(ParseJsonText(text)));
      if (included_.back()->is_discarded() || !included_.back()->is_object()) {
        Log("prefab " + where_ + ": included model '" + path + "' is not valid JSON");
        return nullptr;
      }
      // A null prefabRoot makes the included model's top node the root for its own references.
      GameObject* g = BuildNode(*included_.back(), parent, nullptr, depth + 1);
      // Applied last so the including node wins: a "position" here replaces the model's, and
      // absent keys keep the model's.
      if (g) ApplyNodeHeader(node, g);
      return g;
    }
    std::string name = content->value("name", std::string());
    GameObject* g = GameObject::CreateIn(scene_, name, parent);
    if (!prefabRoot) prefabRoot = g;
    ApplyNodeHeader(*content, g);
    if (auto comps = content->find("components"); comps != content->end() && comps->is_array()) {
      for (const nlohmann::json& desc : *comps) {
        std::string type = desc.is_object() ? desc.value("type", std::string()) : std::string();
        const ComponentType* ct = ComponentRegistry::Find(type);
        if (!ct) {
          LogDebug("prefab " + where_ + ": unknown component type '" + type + "' on '" + name + "', skipped");
          continue;
        }
        Component* c = g->AddComponentInstance(ct->Create());
        pending_.push_back({c, prefabRoot, ct, &desc});
      }
    }
    // A child that fails to build gives null, which is ignored, so its siblings still appear.
    if (auto kids = content->find("children"); kids != content->end() && kids->is_array())
      for (const nlohmann::json& child : *kids) BuildNode(child, g, prefabRoot, depth);
    return g;
  }

  void ApplyComponents() {
    for (PendingComponent& p : pending_)
      if (Component* c = p.component.Get()) p.type->Apply(*c, *p.desc, PrefabNodes(p.prefabRoot.Get()), where_);
    pending_.clear();
  }

 private:
  void ApplyNodeHeader(const nlohmann::json& node, GameObject* g) {
    if (auto it = node.find("name"); it != node.end() && it->is_string()) g->SetName(it->get<std::string>());
    if (auto it = node.find("layer"); it != node.end() && it->is_number_integer()) g->SetLayer(it->get<int>());
    if (auto it = node.find("tag"); it != node.end() && it->is_string()) g->SetTag(it->get<std::string>());
    Vec3 v;
    if (ReadVec3(node, "position", &v)) g->transform().SetLocalPosition(v);
    if (ReadVec3(node, "rotation", &v)) g->transform().SetLocalEulerAngles(v);
    if (ReadVec3(node, "scale", &v)) g->transform().SetLocalScale(v);
    if (auto it = node.find("active"); it != node.end() && it->is_boolean()) g->SetActive(it->get<bool>());
  }

  Scene& scene_;
  std::string where_;
  std::vector<PendingComponent> pending_;
  std::vector<std::unique_ptr<nlohmann::json>> included_;  // kept alive until fields are applied
};

}  // namespace

// The cache is keyed by path without the root, so templates from the old root would otherwise
// still be returned.
void PrefabLoader::SetAssetRoot(const std::string& dir) {
  Root() = dir.empty() ? std::string(KIVARO_ASSET_DIR) : dir;
  ClearCache();
}

const std::string& PrefabLoader::AssetRoot() { return Root(); }

std::string PrefabLoader::FileFor(const std::string& path) { return Root() + "/" + path + ".json"; }

// Tests that the file opens; its content is not parsed.
bool PrefabLoader::Exists(const std::string& path) {
  std::ifstream in(FileFor(path));
  return static_cast<bool>(in);
}

GameObject* PrefabLoader::Build(const nlohmann::json& node, Scene& scene, const std::string& where) {
  TreeBuilder builder(scene, where);
  GameObject* root = builder.BuildNode(node, nullptr, nullptr, 0);
  builder.ApplyComponents();
  return root;
}

bool PrefabLoader::ReadFile(const std::string& file, std::string* out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(file, ec);
  if (!ec) {
    // One read of the known size: the segment files are large.
    out->resize(static_cast<size_t>(size));
    in.read(out->data(), static_cast<std::streamsize>(size));
    // Cut to what was actually read, in case the file became shorter after it was measured.
    out->resize(static_cast<size_t>(in.gcount()));
    return true;
  }
  std::ostringstream ss;  // not a regular file
  ss << in.rdbuf();
  *out = ss.str();
  return true;
}

GameObject* PrefabLoader::LoadFromJson(const nlohmann::json& j, const std::string& where) {
  if (j.is_discarded() || !j.is_object()) {
    Log("prefab " + where + ": not a JSON object");
    return nullptr;
  }
  return Build(j, Engine::Get().assets(), where);
}

GameObject* PrefabLoader::LoadFromText(const std::string& text, const std::string& where) {
  return LoadFromJson(ParseJsonText(text), where);
}

GameObject* PrefabLoader::Load(const std::string& path) {
  auto it = Cache().find(path);
  // A template may have been destroyed since it was cached; then the file is loaded again.
  if (it != Cache().end())
    if (GameObject* g = it->second.Get(); g && !g->IsDestroyed()) return g;
  std::string text;
  if (!ReadText(FileFor(path), &text)) {
    Log("prefab: no model '" + path + "'");
    return nullptr;
  }
  GameObject* g = LoadFromText(text, path);
  if (!g) return nullptr;
  // "prefabs/coin" is named "coin". Without a slash, npos + 1 wraps to 0 and the whole path is
  // used.
  if (g->name().empty()) g->SetName(path.substr(path.find_last_of('/') + 1));
  // Reached on success only, so a failed path is tried again at the next call.
  Cache()[path] = g;
  LogDebug("prefab: loaded '" + path + "'");
  return g;
}

void PrefabLoader::ClearCache() { Cache().clear(); }

GameObject* InstantiatePrefab(const std::string& path, GameObject* parent) {
  GameObject* t = PrefabLoader::Load(path);
  return t ? Instantiate(t, parent) : nullptr;
}

}  // namespace engine
