/*
 * Loads the real game models through ResourceMgr and checks that each carries the children,
 * colliders, animator states and material properties that the game looks up by name. The fixture
 * resets the shared state, installs a log sink and loads the catalog before each test, then undoes
 * this while the engine still exists. Most tests only read the templates; the later ones also make
 * copies and check that these stay apart from the template and from each other. The last test runs
 * without the fixture, on a folder with no assets, to see how a failed load is reported.
 */
#include "game/flow/shell_reset.h"
#include "game/common/resource_mgr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/assets/prefab_loader.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using game::Model;
using game::ResourceMgr;
using game::SegType;

// Each name serves three times: as the key for EnemyPref, as the name of the model's root object,
// and as the file name under prefabs/Enemies.
const std::vector<std::string> kEnemies = {
    "Bud",     "Bee",        "Spider",     "SpiderToxin", "Egglet", "Bumble", "Bloom",  "GolemEarth", "Scorpling",
    "Cacti",   "Scorpion",   "Gloom",      "SunBlossom",  "SunflowerFairy", "Cactus", "Shadow", "Spike", "Mushroom",
    "Seed",    "Shell",      "Ghost",      "Fungi",       "Sprout", "HermitKing", "Shade"};

// Looks only at colliders on the object itself. Use HasTriggerInTree where the trigger may sit on
// a child, as in the weapon and bullet effects.
bool HasTrigger(const GameObject* g) {
  for (auto* c : g->GetComponents<engine::Collider>())
    if (c->isTrigger) return true;
  return false;
}
bool HasTriggerInTree(const GameObject* g) {
  for (auto* c : g->GetComponentsInChildren<engine::Collider>(true))
    if (c->isTrigger) return true;
  return false;
}
// The animator is expected on the first child and not on the root, so the order of children in a
// model matters. Gives null when there is no first child or it has no Animator.
engine::Animator* FirstChildAnimator(const GameObject* g) {
  GameObject* first = g->GetChild(0);
  return first ? first->GetComponent<engine::Animator>() : nullptr;
}

class ResourceCatalogTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // ResourceMgr's tables are static and shared by all tests in the process, so the state is
    // reset before loading and again in TearDown.
    game::ResetShellState();
    // Installed before LoadResource so that lines logged during the load are caught too. It
    // captures this, so TearDown must remove it before the fixture goes away.
    engine::SetLogSink([this](const std::string& l) { lines_.push_back(l); });
    ResourceMgr::LoadResource();
  }
  void TearDown() override {
    engine::SetLogSink(nullptr);
    // Done before EngineFixture::TearDown because the templates live in the engine's asset scene.
    game::ResetShellState();
    engine::PrefabLoader::SetAssetRoot("");
    EngineFixture::TearDown();
  }
  std::vector<std::string> lines_;
};

TEST_F(ResourceCatalogTest, EveryPathButTheParkourSegmentsLoads) {
  // rfind with position 0 can match only at the start, so this is a prefix test: a missing parkour
  // segment is accepted, and another missing path fails with its name.
  for (const std::string& p : ResourceMgr::MissingPaths())
    EXPECT_EQ(p.rfind("prefabs/segments/seg", 0), 0u) << p;
  // The groups add up to 128 models. Adding or removing a model means changing the matching term
  // here.
  EXPECT_EQ(ResourceMgr::AllModels().size(), 9u + 9u + 66u + 13u + 12u + 7u + 9u + 3u);
  EXPECT_EQ(ResourceMgr::enemyBulletDic.size(), 9u);
  // Counted before the loop below, because fxDic[name] inserts an empty entry for an unknown name
  // and would change the size.
  EXPECT_EQ(ResourceMgr::fxDic.size(), 32u);
  for (const std::string& name : ResourceMgr::buffPrefNameList) EXPECT_FALSE(ResourceMgr::fxDic[name].Empty()) << name;
  for (SegType t : {SegType::glass, SegType::sea, SegType::desert}) {
    ASSERT_EQ(ResourceMgr::combatMapList[t].size(), 3u);
    EXPECT_FALSE(ResourceMgr::endBlockList[t].Empty());
    EXPECT_NE(ResourceMgr::skyDic[t], nullptr);
  }
  // Templates live in the asset scene, which never acts.
  EXPECT_EQ(ResourceMgr::kivaroPref->scene(), &eng().assets());
}

TEST_F(ResourceCatalogTest, PlayerModelsCarryWhatMovementAndCombatLookUp) {
  GameObject* k = ResourceMgr::kivaroPref.Get();
  ASSERT_NE(k, nullptr);
  auto* rb = k->GetComponent<engine::Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_FLOAT_EQ(rb->drag, 0.35f);
  EXPECT_TRUE(rb->freezeRotation);
  EXPECT_GT(rb->mass, 0);
  auto* capsule = k->GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(capsule, nullptr);
  EXPECT_FALSE(capsule->isTrigger);
  ASSERT_NE(k->FindChild("upPos"), nullptr);
  EXPECT_GT(k->FindChild("upPos")->transform().localPosition().y, 2.0f);
  ASSERT_NE(k->FindInChildren("Trail"), nullptr);

  // The player and its shadow must answer to the same animator states and both have a "Body" mesh,
  // though the material property each needs differs and is checked after the loop.
  for (GameObject* g : {k, ResourceMgr::shadowPref.Get()}) {
    ASSERT_NE(g, nullptr);
    SCOPED_TRACE(g->name());
    engine::Animator* a = FirstChildAnimator(g);
    ASSERT_NE(a, nullptr);
    for (const char* s : {"idle", "run", "jump", "fallLoop", "spurt", "attack"}) EXPECT_TRUE(a->HasState(s)) << s;
    GameObject* body = g->GetChild(0)->FindInChildren("Body");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetComponent<engine::MeshRenderer>(), nullptr);
  }
  // The long chain is not checked for null here because the loop above has already asserted every
  // link of it for both models.
  EXPECT_TRUE(k->GetChild(0)->FindInChildren("Body")->GetComponent<engine::MeshRenderer>()->material().HasProperty("_Cutoff"));
  EXPECT_TRUE(ResourceMgr::shadowPref->GetChild(0)->FindInChildren("Body")->GetComponent<engine::MeshRenderer>()->material().HasProperty(
      "_MainColor"));
  // The clone's name contains "Kivaro": a collider would let it take the player's pickups.
  EXPECT_TRUE(ResourceMgr::shadowPref->GetComponentsInChildren<engine::Collider>(true).empty());
}

TEST_F(ResourceCatalogTest, EnemiesCarryAnimatorBurnPointTriggerAndFlashMaterial) {
  for (const std::string& name : kEnemies) {
    SCOPED_TRACE(name);
    GameObject* e = ResourceMgr::EnemyPref(name).Get();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name(), name);
    engine::Animator* a = FirstChildAnimator(e);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->HasState("idle"));
    EXPECT_TRUE(a->HasState("Projectile"));
    EXPECT_NE(e->FindChild("BurnPoint"), nullptr);
    EXPECT_TRUE(HasTrigger(e));
    // HitColorSc is registered by the enemy code; its renderer field must name a flashable mesh.
    std::ifstream in(engine::PrefabLoader::FileFor("prefabs/Enemies/" + name));
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    // Stays empty when the file lists no HitColorSc component or its fields have no "render"
    // entry; the assertion after the loop catches both.
    std::string render;
    for (const auto& c : j["components"])
      if (c.value("type", "") == "HitColorSc") render = c["fields"].value("render", "");
    ASSERT_FALSE(render.empty());
    // The path written in the file is resolved against the loaded model, so renaming a child
    // without changing the field fails here.
    GameObject* target = engine::PrefabNodes(e).Resolve(render);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->GetComponent<engine::MeshRenderer>(), nullptr);
    EXPECT_TRUE(target->GetComponent<engine::MeshRenderer>()->material().HasProperty("_Brightness"));
  }
  // Elites and bosses stand taller than the ordinary kinds.
  auto height = [](const std::string& n) { return ResourceMgr::EnemyPref(n)->GetComponent<engine::BoxCollider>()->size.y; };
  // Height is the y size of the box collider on the root, so a model that is only drawn larger
  // would not pass.
  EXPECT_GT(height("SpiderToxin"), height("Spider"));
  EXPECT_GT(height("HermitKing"), height("Shell"));
  EXPECT_NE(ResourceMgr::EnemyPref("GolemEarth")->FindInChildren("Crown"), nullptr);
  EXPECT_EQ(ResourceMgr::EnemyPref("Bud")->FindInChildren("Crown"), nullptr);
}

TEST_F(ResourceCatalogTest, WeaponsSkillsEffectsAndBulletsHitThroughTriggers) {
  for (const std::string& name : ResourceMgr::weaponPrefNameList) EXPECT_TRUE(HasTriggerInTree(ResourceMgr::fxDic[name].Get())) << name;
  // The lightning skills are left out of the trigger rule; they are checked as beams further down,
  // and there too without a box.
  for (const std::string& name : ResourceMgr::skillPrefNameList)
    if (name.rfind("Skill_lightning", 0) != 0) {
      EXPECT_TRUE(HasTriggerInTree(ResourceMgr::fxDic[name].Get())) << name;
    }
  for (auto& [key, model] : ResourceMgr::enemyBulletDic) EXPECT_TRUE(HasTriggerInTree(model.Get())) << key;

  GameObject* shield = ResourceMgr::fxDic["Shield"].Get();
  // Trigger and name must belong to the same object: a trigger on a child without "Shield" in its
  // name does not count, nor does a solid collider on one that has it.
  bool shieldTrigger = false;
  for (auto* c : shield->GetComponentsInChildren<engine::Collider>(true))
    shieldTrigger |= c->isTrigger && c->gameObject()->name().find("Shield") != std::string::npos;
  EXPECT_TRUE(shieldTrigger);

  // Beams: the first child of "mesh" carries the line, "Fx"/"sphereEnd" the end, the root a box.
  for (const char* name : {"Skill_laser1", "Skill_laser2", "Skill_laser4", "Skill_lightning_1", "Skill_lightning_2",
                           "Skill_lightning_3"}) {
    SCOPED_TRACE(name);
    GameObject* g = ResourceMgr::fxDic[name].Get();
    GameObject* mesh = g->FindChild("mesh");
    ASSERT_NE(mesh, nullptr);
    ASSERT_GT(mesh->childCount(), 0);
    // Every child of "mesh" must carry a line, not just the first, and each line has exactly two
    // points, its start and its end.
    for (int i = 0; i < mesh->childCount(); ++i) {
      auto* line = mesh->GetChild(i)->GetComponent<engine::LineRenderer>();
      ASSERT_NE(line, nullptr);
      EXPECT_EQ(line->positionCount(), 2);
    }
    EXPECT_NE(g->FindChild("Fx/sphereEnd"), nullptr);
    if (std::string(name).find("laser") != std::string::npos) {
      auto* box = g->GetComponent<engine::BoxCollider>();
      ASSERT_NE(box, nullptr);
      EXPECT_TRUE(box->isTrigger);
      // A box 75 long centred at 37.5 covers x from 0 to 75, so the hit area starts at the beam's
      // origin and reaches forward only.
      EXPECT_FLOAT_EQ(box->size.x, 75);
      EXPECT_FLOAT_EQ(box->center.x, 37.5f);
    }
  }
  // This laser is not in the beam list above; of it only the box on the root is required.
  ASSERT_NE(ResourceMgr::fxDic["Skill_laser3"]->GetComponent<engine::BoxCollider>(), nullptr);
}

TEST_F(ResourceCatalogTest, PickupsAndProps) {
  for (const Model& m : {ResourceMgr::coinPref, ResourceMgr::heartPref, ResourceMgr::entryCorePref})
    EXPECT_TRUE(HasTrigger(m.Get())) << m->name();
  // The buff core floats 8 up; its trigger must reach a player running on the floor.
  auto* core = ResourceMgr::entryCorePref->GetComponent<engine::BoxCollider>();
  // The lower face of the trigger lies at 8 + centre - half the height. With the centre at 0, a
  // height of 16 just touches the floor at 0, while 14 would stop at 1 and be out of reach.
  EXPECT_LE(8 + core->center.y - core->size.y / 2, 0.0f);
  GameObject* mushroom = ResourceMgr::mushroomPref.Get();
  ASSERT_NE(mushroom->GetComponent<engine::BoxCollider>(), nullptr);
  GameObject* mesh = mushroom->FindChild("mushroomMesh");
  ASSERT_NE(mesh, nullptr);
  ASSERT_NE(mesh->GetComponent<engine::Animator>(), nullptr);
  EXPECT_TRUE(mesh->GetComponent<engine::Animator>()->HasState("jump"));
  EXPECT_NE(ResourceMgr::laserPref->GetComponentInChildren<engine::MeshRenderer>(true), nullptr);
  EXPECT_NE(ResourceMgr::normalChestPref->GetComponentInChildren<engine::MeshRenderer>(true), nullptr);
  EXPECT_NE(ResourceMgr::niceChestPref->GetComponentInChildren<engine::MeshRenderer>(true), nullptr);
}

TEST_F(ResourceCatalogTest, BlocksChainAndCarryTheirMarkers) {
  for (SegType t : {SegType::glass, SegType::sea, SegType::desert}) {
    std::vector<GameObject*> blocks;
    for (const Model& m : ResourceMgr::combatMapList[t]) blocks.push_back(m.Get());
    // The end block goes in last, so indexes 0 to 2 are the combat blocks and index 3 is the end
    // block; the code after this loop relies on that order.
    blocks.push_back(ResourceMgr::endBlockList[t].Get());
    for (GameObject* b : blocks) {
      ASSERT_NE(b, nullptr);
      SCOPED_TRACE(b->name());
      GameObject* begin = b->FindChild("beginPos");
      ASSERT_NE(begin, nullptr);
      // The ground must be the first child, and its own first child must hold the visible mesh. A
      // marker placed before it in the model would fail the name check below.
      GameObject* ground = b->GetChild(0);
      EXPECT_NE(ground->name().find("Block"), std::string::npos);
      auto* floor = ground->GetComponent<engine::BoxCollider>();
      ASSERT_NE(floor, nullptr);
      EXPECT_FALSE(floor->isTrigger);
      // Top face at the markers' height; wide enough for the birth grid and the jump spread.
      EXPECT_NEAR(floor->center.y + floor->size.y / 2, begin->transform().localPosition().y, 1e-4);
      EXPECT_GE(floor->size.z, 2 * 8.0f + 4);
      ASSERT_NE(ground->GetChild(0), nullptr);
      EXPECT_NE(ground->GetChild(0)->GetComponent<engine::MeshRenderer>(), nullptr);
    }
    for (size_t i = 0; i < 3; ++i) {
      GameObject* end = blocks[i]->FindChild("endPos");
      ASSERT_NE(end, nullptr);
      // Only the distance between the two markers counts, so a block need not begin at x 0. At 75
      // units two blocks cover the look-ahead of 150, at 25 it takes six.
      float length = end->transform().localPosition().x - blocks[i]->FindChild("beginPos")->transform().localPosition().x;
      EXPECT_GE(length, 25.0f);
      EXPECT_LE(length, 75.0f);  // a handful of blocks fill the 150-unit look-ahead
    }
    GameObject* endBlock = blocks[3];
    GameObject* segEnd = endBlock->FindChild("SegEnd");
    ASSERT_NE(segEnd, nullptr);
    EXPECT_TRUE(HasTrigger(segEnd));
    int coins = 0;
    for (int i = 0; i < endBlock->childCount(); ++i) {
      GameObject* c = endBlock->GetChild(i);
      // Only direct children with "coin" in their name are counted; coins grouped under another
      // object would be missed.
      if (c->name().find("coin") == std::string::npos) continue;
      ++coins;
      EXPECT_TRUE(HasTrigger(c)) << c->name();
      // A coin must lie before the end trigger along x, so that a runner meets it first.
      EXPECT_LT(c->transform().localPosition().x, segEnd->transform().localPosition().x);
    }
    EXPECT_GE(coins, 5);
  }
}

// Changes one copy in four ways, its place, a child, its material and its body, then looks for
// each change in the second copy and in the template.
TEST_F(ResourceCatalogTest, CopiesAreIndependentOfEachOtherAndOfTheTemplate) {
  GameObject* a = game::InstantiateModel(ResourceMgr::kivaroPref);
  GameObject* b = game::InstantiateModel(ResourceMgr::kivaroPref);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);
  EXPECT_EQ(a->scene(), &eng().scene());
  // Returns a reference, so the SetFloat below writes to the material the copy really uses. If
  // copies shared one material, the 0.75 would show up in the others, where 0 is expected.
  auto bodyMat = [](GameObject* g) -> engine::Material& {
    return g->GetChild(0)->FindInChildren("Body")->GetComponent<engine::MeshRenderer>()->material();
  };
  a->transform().SetPosition(engine::Vec3(5, 0, 0));
  a->FindChild("upPos")->transform().SetLocalPosition(engine::Vec3(0, 9, 0));
  bodyMat(a).SetFloat("_Cutoff", 0.75f);
  a->GetComponent<engine::Rigidbody>()->mass = 99;

  GameObject* tpl = ResourceMgr::kivaroPref.Get();
  for (GameObject* g : {b, tpl}) {
    EXPECT_EQ(g->transform().position(), engine::Vec3(0, 0, 0));
    // Below 9 is enough to show that the child was not moved along with that of the first copy.
    EXPECT_LT(g->FindChild("upPos")->transform().localPosition().y, 9);
    EXPECT_FLOAT_EQ(bodyMat(g).GetFloat("_Cutoff"), 0);
    EXPECT_NE(g->GetComponent<engine::Rigidbody>()->mass, 99);
  }
  engine::Destroy(a);
  // A destroyed object is not removed at once, so some frames pass before the second copy and the
  // template are looked at again.
  Frames(3);
  EXPECT_FALSE(b->IsDestroyed());
  EXPECT_NE(b->FindInChildren("Trail"), nullptr);
  EXPECT_FALSE(ResourceMgr::kivaroPref.Empty());
  EXPECT_NE(game::InstantiateModel(ResourceMgr::kivaroPref), nullptr);
}

TEST_F(ResourceCatalogTest, AnEffectIsCopiedByItsKeyUnderItsParentAndAnUnknownKeyCopiesNothing) {
  GameObject* parent = GameObject::Create("holder");
  // Taken after the parent is created, so that any growth comes from the copy alone.
  const size_t objects = eng().scene().ObjectCount();
  GameObject* fx = game::CopyFx("Fx_EnemyDeath", parent);
  ASSERT_NE(fx, nullptr);
  EXPECT_NE(fx, ResourceMgr::fxDic["Fx_EnemyDeath"].Get());
  EXPECT_EQ(fx->transform().parent(), &parent->transform());
  EXPECT_EQ(fx->scene(), &eng().scene());
  const size_t withCopy = eng().scene().ObjectCount();
  EXPECT_GT(withCopy, objects);
  EXPECT_EQ(game::CopyFx("Fx_noSuchEffect", parent), nullptr);
  // Uses count because fxDic[...] would itself add the entry whose absence is being checked.
  EXPECT_EQ(ResourceMgr::fxDic.count("Fx_noSuchEffect"), 0u) << "asking adds no empty entry";
  EXPECT_EQ(eng().scene().ObjectCount(), withCopy);
}

// Builds its own engine instead of using the fixture, whose SetUp would load the real models
// first.
TEST(ResourceCatalogMissing, MissingResourcesAreReportedOnceEachAndCopyToNothing) {
  engine::Engine eng;
  std::vector<std::string> lines;
  engine::SetLogSink([&](const std::string& l) { lines.push_back(l); });
  engine::PrefabLoader::SetAssetRoot((std::filesystem::temp_directory_path() / "kivaro-no-assets-here").string());
  game::ResetShellState();
  game::ResourceMgr::LoadResource();
  // Nothing can load from this folder, so there must be as many missing paths as models.
  EXPECT_EQ(game::ResourceMgr::MissingPaths().size(), game::ResourceMgr::AllModels().size());
  size_t prefabLines = 0;
  // The comparison adds 1 for a matching line and 0 otherwise. A model reported twice would push
  // the total above the number of models.
  for (const std::string& l : lines) prefabLines += l.find("prefab: no model") != std::string::npos;
  EXPECT_EQ(prefabLines, game::ResourceMgr::AllModels().size());
  EXPECT_EQ(game::InstantiateModel(game::ResourceMgr::kivaroPref), nullptr);
  EXPECT_EQ(game::InstantiateModel(game::ResourceMgr::segDic[1]), nullptr);
  EXPECT_EQ(game::InstantiateModel(game::ResourceMgr::enemyBulletDic["bullet9"]), nullptr);
  // None of the failed copies may leave even an empty object in the scene.
  EXPECT_EQ(eng.scene().ObjectCount(), 0u);
  // The sink writes to the local vector lines, so it has to go before the function returns.
  engine::SetLogSink(nullptr);
  engine::PrefabLoader::SetAssetRoot("");
  // Runs while eng is still alive, since eng is destroyed only at the end of the function.
  game::ResetShellState();
}

}  // namespace
