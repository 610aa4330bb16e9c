/*
 * Loads models, effects and skies into static fields and maps, and records each model load in a
 * list beside them. LoadResource runs the registered component hook, empties the list and then
 * fills the catalog, with each model passing through Load, which adds the record. AllModels and
 * MissingPaths read that list, while EnemyPref searches it and adds to it. Skies are loaded
 * directly, so a sky that fails does not show up in MissingPaths. SetComponentRegistration has to
 * come before LoadResource for the hook to run.
 */
#include "game/common/resource_mgr.h"

#include "engine/assets/prefab_loader.h"
#include "engine/core/log.h"

namespace game {
namespace {

// Returns a reference to the stored function pointer, so one accessor serves both to set it and to
// call it. It starts as null, and LoadResource then skips the hook.
void (*&RegisterComponents())() {
  static void (*registerComponents)() = nullptr;
  return registerComponents;
}

// Used by both the static initialiser and Reset, so the two start from the same names. Each name
// is both the fxDic key and the last part of the path.
std::vector<std::string> DefaultBuffNames() {
  return {"Fx_buff",     "Shield",      "Fx_resurrection", "Fx_Skill_burn", "Fx_Strike",      "Fx_Recovery", "Fx_blood",
          "Fx_strike_1", "Fx_strike_2", "Fx_strike_3",     "Fx_toGround",   "Fx_EnemyDeath", "Fx_charge"};
}
std::vector<std::string> DefaultWeaponNames() {
  return {"feibiao_2-1", "feibiao_2-2", "feidao_3-1", "feidao_3-2", "feibiao_4-1", "feibiao_5-1", "feibiao_1-4"};
}
std::vector<std::string> DefaultSkillNames() {
  return {"Skill_shoulijian",  "Skill_huoqiu1",     "Skill_huoqiu2",     "Skill_tornado",
          "Skill_fireBall",    "Skill_laser4",      "Skill_lightning_1", "Skill_lightning_2",
          "Skill_lightning_3", "Skill_laser1",      "Skill_laser2",      "Skill_laser3"};
}

std::vector<ResourceMgr::Entry>& Entries() {
  static std::vector<ResourceMgr::Entry> entries;
  return entries;
}

// An empty model is recorded too; MissingPaths depends on that to find the paths that failed.
Model Load(const std::string& key, const std::string& path) {
  Model m = engine::PrefabLoader::Load(path);  // logs one line when the path names nothing
  Entries().push_back({key, path, m});
  return m;
}

}  // namespace

int32_t ResourceMgr::allSegNum = 66;
std::vector<std::string> ResourceMgr::buffPrefNameList = DefaultBuffNames();
std::vector<std::string> ResourceMgr::weaponPrefNameList = DefaultWeaponNames();
std::vector<std::string> ResourceMgr::skillPrefNameList = DefaultSkillNames();
Model ResourceMgr::mushroomPref;
Model ResourceMgr::kivaroPref;
Model ResourceMgr::laserPref;
Model ResourceMgr::entryCorePref;
Model ResourceMgr::shadowPref;
Model ResourceMgr::coinPref;
Model ResourceMgr::heartPref;
Model ResourceMgr::normalChestPref;
Model ResourceMgr::niceChestPref;
std::map<int32_t, Model> ResourceMgr::segDic;
std::map<std::string, Model> ResourceMgr::enemyBulletDic;
std::map<std::string, Model> ResourceMgr::fxDic;
std::map<SegType, std::vector<Model>> ResourceMgr::combatMapList;
std::map<SegType, Model> ResourceMgr::endBlockList;
std::map<SegType, std::shared_ptr<const engine::SkyMaterial>> ResourceMgr::skyDic;

void ResourceMgr::SetComponentRegistration(void (*registerComponents)()) {
  RegisterComponents() = registerComponents;
}

void ResourceMgr::LoadResource() {
  // Segment models carry the level's components and enemy models the hit flash: their types
  // must be known before loading.
  if (RegisterComponents()) RegisterComponents()();
  // Loading again starts a new record, which also drops the enemies EnemyPref had added. The maps
  // are not cleared here: existing keys are overwritten, and a key whose name has left the lists
  // stays until Reset.
  Entries().clear();
  mushroomPref = Load("mushroomPref", "prefabs/mushroom");
  kivaroPref = Load("kivaroPref", "prefabs/characters/Kivaro");
  laserPref = Load("laserPref", "prefabs/RedLine");
  entryCorePref = Load("entryCorePref", "prefabs/EneryCore");
  shadowPref = Load("shadowPref", "prefabs/characters/Kivaro_transparent");
  coinPref = Load("coinPref", "prefabs/coin");
  heartPref = Load("heartPref", "prefabs/heart");
  normalChestPref = Load("normalChestPref", "prefabs/normalChest");
  niceChestPref = Load("niceChestPref", "prefabs/niceChest");

  // Key and path differ in form: "bullet3" holds prefabs/bullets/Bullet_3.
  for (int n = 1; n <= 9; ++n)
    enemyBulletDic["bullet" + std::to_string(n)] = Load("bullet" + std::to_string(n), "prefabs/bullets/Bullet_" + std::to_string(n));
  for (int k = 1; k <= allSegNum; ++k)
    segDic[k] = Load("seg" + std::to_string(k), "prefabs/segments/seg" + std::to_string(k));

  // The three lists share fxDic, so a name in two of them would keep the model loaded last.
  for (const std::string& name : buffPrefNameList) fxDic[name] = Load(name, "prefabs/Fx/" + name);
  for (const std::string& name : skillPrefNameList) fxDic[name] = Load(name, "prefabs/Skills/" + name);
  for (const std::string& name : weaponPrefNameList) fxDic[name] = Load(name, "prefabs/feidao/" + name);

  const std::pair<SegType, const char*> blocks[] = {
      {SegType::glass, "GlassBlock"}, {SegType::sea, "HaidiBlock"}, {SegType::desert, "ShamoBlock"}};
  for (const auto& [type, prefix] : blocks) {
    std::vector<Model>& list = combatMapList[type];
    // Without this, a second LoadResource would append three more blocks to each list.
    list.clear();
    for (int n = 1; n <= 3; ++n) {
      // For sea and n = 2 this gives "HaidiBlock_02"; the zero is fixed text, so the pattern suits
      // one-digit numbers only.
      std::string name = std::string(prefix) + "_0" + std::to_string(n);
      list.push_back(Load(name, "prefabs/maps/" + name));
    }
  }
  // The sea theme's end block really is spelt with two "d".
  endBlockList[SegType::glass] = Load("GlassBlock_end", "prefabs/maps/GlassBlock_end");
  endBlockList[SegType::sea] = Load("HaiddiBlock_end", "prefabs/maps/HaiddiBlock_end");
  endBlockList[SegType::desert] = Load("ShamoBlock_end", "prefabs/maps/ShamoBlock_end");

  skyDic[SegType::glass] = engine::SkyMaterial::Load("SkyBox/forest/forestSkyBox");
  skyDic[SegType::sea] = engine::SkyMaterial::Load("SkyBox/haidi/haidiSkyBox");
  skyDic[SegType::desert] = engine::SkyMaterial::Load("SkyBox/desert/desertSkyBox");
}

// Restores what LoadResource fills as well as the count and lists it reads. The component hook is
// kept, so LoadResource can follow directly.
void ResourceMgr::Reset() {
  allSegNum = 66;
  buffPrefNameList = DefaultBuffNames();
  weaponPrefNameList = DefaultWeaponNames();
  skillPrefNameList = DefaultSkillNames();
  for (Model* m : {&mushroomPref, &kivaroPref, &laserPref, &entryCorePref, &shadowPref, &coinPref, &heartPref,
                   &normalChestPref, &niceChestPref})
    m->Reset();
  segDic.clear();
  enemyBulletDic.clear();
  fxDic.clear();
  combatMapList.clear();
  endBlockList.clear();
  skyDic.clear();
  Entries().clear();
}

// This is the live list, not a snapshot: an EnemyPref call that loads may reallocate it, so don't
// hold iterators or element references across one.
const std::vector<ResourceMgr::Entry>& ResourceMgr::AllModels() { return Entries(); }

std::vector<std::string> ResourceMgr::MissingPaths() {
  std::vector<std::string> out;
  for (const Entry& e : Entries())
    if (e.model.Empty()) out.push_back(e.path);
  return out;
}

Model ResourceMgr::EnemyPref(const std::string& name) {
  std::string path = "prefabs/Enemies/" + name;
  // An empty entry is returned only while its path still names nothing, which avoids repeating a
  // failed load. Once the prefab exists, the loop passes over that entry, and a later filled entry
  // or a new load supplies the model.
  for (const Entry& e : Entries())
    if (e.path == path && (!e.model.Empty() || !engine::PrefabLoader::Exists(path))) return e.model;
  return Load(name, path);
}

engine::GameObject* InstantiateModel(const Model& model, engine::GameObject* parent) {
  engine::GameObject* original = model.Get();
  if (!original) {
    engine::LogDebug("resource: copy of an empty model");
    return nullptr;
  }
  return engine::Instantiate(original, parent);
}

engine::GameObject* CopyFx(const std::string& key, engine::GameObject* parent) {
  // Uses find because operator[] would insert an empty model for an unknown key. An unknown key
  // returns null without the debug line an empty model produces.
  auto it = ResourceMgr::fxDic.find(key);
  return it == ResourceMgr::fxDic.end() ? nullptr : InstantiateModel(it->second, parent);
}

}  // namespace game
