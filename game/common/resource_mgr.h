#pragma once
// The catalog of 3D models and effects: loaded once at the end of the loading screen, then
// read by field, list and map so no other code loads a model by path. Entries are templates
// in the engine's asset scene: code copies them (engine::Instantiate) and never changes or
// destroys them. A path that names nothing leaves an empty entry (one log line); copying an
// empty entry gives no object.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/render/sky.h"
#include "game/common/seg_type.h"

namespace game {

using Model = engine::Ref<engine::GameObject>;

struct ResourceMgr {
  static int32_t allSegNum;
  static std::vector<std::string> buffPrefNameList;
  static std::vector<std::string> weaponPrefNameList;
  static std::vector<std::string> skillPrefNameList;
  static Model mushroomPref;
  static Model kivaroPref;
  static Model laserPref;
  static Model entryCorePref;
  static Model shadowPref;
  static Model coinPref;
  static Model heartPref;
  static Model normalChestPref;
  static Model niceChestPref;
  static std::map<int32_t, Model> segDic;
  static std::map<std::string, Model> enemyBulletDic;
  static std::map<std::string, Model> fxDic;
  static std::map<SegType, std::vector<Model>> combatMapList;
  static std::map<SegType, Model> endBlockList;
  static std::map<SegType, std::shared_ptr<const engine::SkyMaterial>> skyDic;

  // Loads everything above in table order: the single models, bullets 1 to 9, segments 1 to
  // 66, the effects, skills and weapons, the combat blocks, end blocks and skies.
  static void LoadResource();
  // Registers the component types the models carry (they live on the floors above); the flow
  // sets it once for the process.
  static void SetComponentRegistration(void (*registerComponents)());
  // Back to the empty catalog with the default name lists (a fresh game in one process).
  static void Reset();

  // Every entry LoadResource tried, in load order, with its key ("kivaroPref", "bullet3",
  // "seg12", "Fx_buff", "GlassBlock_02", ...) and its resource path; the model is empty when
  // the path named nothing. The gallery lists these.
  struct Entry {
    std::string key;
    std::string path;
    Model model;
  };
  static const std::vector<Entry>& AllModels();
  // Paths that named no model at the last LoadResource.
  static std::vector<std::string> MissingPaths();

  // The enemy model of a wave entry, "prefabs/Enemies/" + name, loaded on first use.
  static Model EnemyPref(const std::string& name);
};

// A copy of a catalog entry in the active scene; null for an empty entry.
engine::GameObject* InstantiateModel(const Model& model, engine::GameObject* parent = nullptr);
// A copy of the effect `key` of the catalog (fxDic) under `parent`; null when there is none.
engine::GameObject* CopyFx(const std::string& key, engine::GameObject* parent = nullptr);

}  // namespace game
