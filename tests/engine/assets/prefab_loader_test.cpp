/*
 * Feeds small JSON prefabs to the loader and checks the object trees that come back. Text goes in
 * directly through LoadFromText, or is written below a temporary asset root and loaded by path
 * through Load. The fixture registers a component of its own so the JSON can name it, and captures
 * the log, since a bad part is reported there while the rest of its object still loads. Registry,
 * log sink and asset root are process-wide, so they are set before each test and put back after
 * it.
 */
#include "engine/assets/prefab_loader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::GameObject;
using engine::PrefabLoader;

// A game-side component as other subsystems write them: value fields and a reference into
// its own model.
struct FlashProbe : engine::ComponentT<FlashProbe> {
  engine::Ref<engine::MeshRenderer> render;
  engine::Ref<GameObject> aimAt;
  float power = 0;
  int32_t count = 0;
  engine::Vec3 beginPos{0, 0, 0};
  std::string label;
  // Used when an object is copied: the map turns a reference into the template into the matching
  // part of the copy. A Ref field left out here would make the copy point back at the template.
  void RemapReferences(const engine::CloneMap& map) override {
    render = map.Remap(render);
    aimAt = map.Remap(aimAt);
  }
  const char* TypeName() const override { return "FlashProbe"; }
};

class PrefabLoaderTest : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    // These strings are the keys the JSON uses under type and fields. A Field takes its value
    // straight from the JSON; a Reference takes a path such as Head/Eye and looks it up in the
    // loaded tree.
    engine::ComponentRegistry::Register<FlashProbe>("FlashProbe")
        .Field("power", &FlashProbe::power)
        .Field("count", &FlashProbe::count)
        .Field("beginPos", &FlashProbe::beginPos)
        .Field("label", &FlashProbe::label)
        .Reference("render", &FlashProbe::render)
        .Reference("aimAt", &FlashProbe::aimAt);
    engine::SetVerbose(true);
    // The sink keeps this fixture's address, so TearDown has to remove it before lines_ goes away.
    engine::SetLogSink([this](const std::string& l) { lines_.push_back(l); });
    // The process id keeps test processes running side by side from overwriting or deleting each
    // other's files.
    root_ = std::filesystem::temp_directory_path() / ("kivaro-prefabs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root_ / "prefabs");
    PrefabLoader::SetAssetRoot(root_.string());
  }
  void TearDown() override {
    PrefabLoader::SetAssetRoot("");
    engine::SetLogSink(nullptr);
    engine::SetVerbose(false);
    engine::ComponentRegistry::ResetToBuiltins();
    std::filesystem::remove_all(root_);
    EngineFixture::TearDown();
  }
  // Takes a path as Load does, without extension: prefabs/coin becomes prefabs/coin.json under the
  // root. The folders come first because an ofstream does not create them, and the temporary
  // stream closes within its statement, so a following Load reads the complete file.
  void Write(const std::string& path, const std::string& text) {
    std::filesystem::path file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  int LinesContaining(const std::string& s) const {
    int n = 0;
    for (const std::string& l : lines_) n += l.find(s) != std::string::npos;
    return n;
  }

  std::filesystem::path root_;
  std::vector<std::string> lines_;
};

// The probe's references name nodes that appear later in the text, under children, so they can be
// resolved only once those children exist. Body lies two levels down and is matched through the **
// prefix; Eye is given by its path from the root.
const char* kRobot = R"({
  "name": "Robot", "layer": 9, "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
  "components": [
    {"type": "Rigidbody", "fields": {"mass": 2.5, "drag": 0.35, "freezeRotation": true}},
    {"type": "CapsuleCollider", "fields": {"radius": 0.4, "height": 2, "center": [0, 1, 0]}},
    {"type": "FlashProbe", "fields": {"render": "**/Body", "aimAt": "Head/Eye", "power": 1.5, "count": 3,
                                       "beginPos": [4, 5, 6], "label": "hi"}},
    {"type": "NoSuchThing", "fields": {"x": 1}}
  ],
  "children": [
    {"name": "Model", "components": [{"type": "Animator", "fields": {"defaultState": "idle"},
        "states": [{"name": "idle", "length": 1, "tracks": [{"path": "Body", "property": "position",
                    "keys": [[0, 0, 0, 0], [1, 0, 1, 0]]}]}]}],
     "children": [{"name": "Body", "components": [{"type": "MeshRenderer",
        "fields": {"mesh": "capsule", "size": [1, 2, 1]},
        "material": {"_Color": "#ff000080", "_Brightness": 0, "_MainTex": [0.5, 0], "transparent": true}}]}]},
    {"name": "Head", "active": false, "children": [{"name": "Eye", "position": [0, 0.5, 0.2]}]},
    {"name": "Beam", "components": [{"type": "LineRenderer", "fields": {"useWorldSpace": false, "startWidth": 0.4},
        "positions": [[0, 0, 0], [0, 0, 75]]},
        {"type": "BoxCollider", "fields": {"size": [75, 1, 1], "center": [37.5, 0, 0], "isTrigger": true, "enabled": false}}]}
  ]
})";

TEST_F(PrefabLoaderTest, BuildsNodesTransformsAndEngineComponents) {
  GameObject* g = PrefabLoader::LoadFromText(kRobot, "robot");
  ASSERT_NE(g, nullptr);
  // The result is a template held in the assets scene, not an object of the running scene;
  // Instantiate makes the copies that act.
  EXPECT_EQ(g->scene(), &eng().assets());
  EXPECT_EQ(g->name(), "Robot");
  EXPECT_EQ(g->layer(), 9);
  EXPECT_EQ(g->transform().localPosition(), engine::Vec3(1, 2, 3));
  EXPECT_NEAR(g->transform().localEulerAngles().y, 90, 1e-3);
  EXPECT_EQ(g->transform().localScale(), engine::Vec3(2, 2, 2));
  ASSERT_EQ(g->childCount(), 3);
  EXPECT_EQ(g->GetChild(0)->name(), "Model");
  EXPECT_FALSE(g->FindChild("Head")->activeSelf());

  auto* rb = g->GetComponent<engine::Rigidbody>();
  ASSERT_NE(rb, nullptr);
  EXPECT_FLOAT_EQ(rb->mass, 2.5f);
  EXPECT_FLOAT_EQ(rb->drag, 0.35f);
  EXPECT_TRUE(rb->freezeRotation);
  auto* cap = g->GetComponent<engine::CapsuleCollider>();
  ASSERT_NE(cap, nullptr);
  EXPECT_FALSE(cap->isTrigger);
  EXPECT_EQ(cap->center, engine::Vec3(0, 1, 0));

  auto* body = g->FindInChildren("Body")->GetComponent<engine::MeshRenderer>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->primitive, engine::PrimitiveType::Capsule);
  // The JSON gives 0 here; a property set to zero must still count as present.
  EXPECT_TRUE(body->material().HasProperty("_Brightness"));
  // The last two hex digits of the colour are alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(body->material().GetColor("_Color").a, 128 / 255.0f, 1e-3);
  EXPECT_EQ(body->material().GetTextureOffset("_MainTex"), engine::Vec2(0.5f, 0));
  EXPECT_TRUE(body->material().transparent);

  auto* line = g->FindChild("Beam")->GetComponent<engine::LineRenderer>();
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(line->useWorldSpace);
  EXPECT_FLOAT_EQ(line->startWidth, 0.4f);
  ASSERT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), engine::Vec3(0, 0, 75));
  auto* box = g->FindChild("Beam")->GetComponent<engine::BoxCollider>();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isTrigger);
  EXPECT_FALSE(box->enabled());
  EXPECT_EQ(box->size, engine::Vec3(75, 1, 1));

  auto* anim = g->GetChild(0)->GetComponent<engine::Animator>();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->HasState("idle"));
  EXPECT_EQ(anim->defaultState, "idle");
}

TEST_F(PrefabLoaderTest, RegisteredGameComponentGetsFieldsAndReferences) {
  GameObject* g = PrefabLoader::LoadFromText(kRobot, "robot");
  ASSERT_NE(g, nullptr);
  auto* probe = g->GetComponent<FlashProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_FLOAT_EQ(probe->power, 1.5f);
  EXPECT_EQ(probe->count, 3);
  EXPECT_EQ(probe->beginPos, engine::Vec3(4, 5, 6));
  EXPECT_EQ(probe->label, "hi");
  // A path names a node, but the field's type decides what is stored: render gets that node's
  // MeshRenderer, while aimAt gets the node itself.
  EXPECT_EQ(probe->render.Get(), g->FindInChildren("Body")->GetComponent<engine::MeshRenderer>());
  EXPECT_EQ(probe->aimAt.Get(), g->FindChild("Head/Eye"));

  // The unknown type is skipped with one line; the object keeps the rest.
  EXPECT_EQ(LinesContaining("NoSuchThing"), 1);
  EXPECT_EQ(g->components().size(), 3u);

  // A copy's references point into the copy, not at the template.
  GameObject* copy = engine::Instantiate(g);
  auto* cp = copy->GetComponent<FlashProbe>();
  EXPECT_EQ(cp->render.Get(), copy->FindInChildren("Body")->GetComponent<engine::MeshRenderer>());
  EXPECT_EQ(cp->aimAt.Get(), copy->FindChild("Head/Eye"));
  EXPECT_FLOAT_EQ(cp->power, 1.5f);
}

TEST_F(PrefabLoaderTest, BadFieldValuesAreSkippedOneByOne) {
  GameObject* g = PrefabLoader::LoadFromText(R"({"name": "P", "components": [{"type": "FlashProbe", "fields": {
      "power": "loud", "count": 2.5, "beginPos": [1, 2], "label": "ok", "render": "Nowhere", "mystery": 1}}]})",
                                             "bad");
  ASSERT_NE(g, nullptr);
  auto* p = g->GetComponent<FlashProbe>();
  ASSERT_NE(p, nullptr);
  EXPECT_FLOAT_EQ(p->power, 0);
  EXPECT_EQ(p->count, 0);
  EXPECT_EQ(p->beginPos, engine::Vec3(0, 0, 0));
  EXPECT_EQ(p->label, "ok");
  EXPECT_TRUE(p->render.Empty());
  EXPECT_EQ(LinesContaining("prefab bad:"), 5);
}

TEST_F(PrefabLoaderTest, MissingOrBrokenResourcesGiveNullAndOneLine) {
  // Three ways to fail: no file, text that does not parse, and valid JSON whose top level is an
  // array rather than an object.
  struct Case {
    const char* path;
    const char* text;  // null: no file at all
  } cases[] = {{"prefabs/none", nullptr}, {"prefabs/broken", "{ not json"}, {"prefabs/array", "[1, 2]"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.text) Write(c.path, c.text);
    // Cleared per case and counted before InstantiatePrefab runs, so the one line comes from Load
    // alone.
    lines_.clear();
    EXPECT_EQ(PrefabLoader::Load(c.path), nullptr);
    EXPECT_EQ(lines_.size(), 1u);
    EXPECT_EQ(engine::InstantiatePrefab(c.path), nullptr);
  }
  EXPECT_EQ(engine::Instantiate(static_cast<GameObject*>(nullptr)), nullptr);
}

TEST_F(PrefabLoaderTest, LoadsOncePerPathAndReloadsInANewEngine) {
  Write("prefabs/thing", R"({"name": "Thing", "children": [{"name": "a"}]})");
  GameObject* a = PrefabLoader::Load("prefabs/thing");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(PrefabLoader::Load("prefabs/thing"), a);
  size_t objects = eng().assets().ObjectCount();
  PrefabLoader::Load("prefabs/thing");
  EXPECT_EQ(eng().assets().ObjectCount(), objects);

  // The old engine goes before the new one is built; plain assignment would keep both alive for a
  // moment. The template behind a goes with it, so b is checked by its scene and not against the
  // old address, which may be reused.
  engine_.reset();
  engine_ = std::make_unique<engine::Engine>();
  GameObject* b = PrefabLoader::Load("prefabs/thing");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->scene(), &eng().assets());
}

TEST_F(PrefabLoaderTest, IncludedModelsAreRenamedAndPlaced) {
  Write("prefabs/coin", R"({"name": "coin", "components": [{"type": "SphereCollider", "fields": {"radius": 0.7, "isTrigger": true}}],
                           "children": [{"name": "coinMesh"}]})");
  // This prefab includes itself, so loading ends only because the loader limits the nesting depth.
  Write("prefabs/loop", R"({"name": "loop", "children": [{"prefab": "prefabs/loop"}]})");
  // Name, position and active next to a prefab key apply to the root of the included tree, whose
  // components and children come along. Using coin twice must give two separate children, and the
  // two failing includes must not stop End from loading.
  GameObject* g = PrefabLoader::LoadFromText(R"({"name": "End", "children": [
      {"prefab": "prefabs/coin", "name": "coin_1", "position": [6, 1, 0]},
      {"prefab": "prefabs/coin", "name": "coin_2", "position": [10, 1, 0], "active": false},
      {"prefab": "prefabs/missing"},
      {"prefab": "prefabs/loop"}]})",
                                             "end");
  ASSERT_NE(g, nullptr);
  GameObject* c1 = g->FindChild("coin_1");
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(c1->transform().localPosition(), engine::Vec3(6, 1, 0));
  ASSERT_NE(c1->GetComponent<engine::SphereCollider>(), nullptr);
  EXPECT_TRUE(c1->GetComponent<engine::SphereCollider>()->isTrigger);
  EXPECT_NE(c1->FindChild("coinMesh"), nullptr);
  EXPECT_FALSE(g->FindChild("coin_2")->activeSelf());
  EXPECT_EQ(LinesContaining("prefabs/missing"), 1);
  EXPECT_EQ(LinesContaining("nest too deep"), 1);
}

}  // namespace
