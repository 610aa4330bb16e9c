/*
 * Checks how game objects live in the engine: when callbacks run, when destruction takes hold,
 * what a copy shares with its template, and how parents affect pose and active state. Tests of
 * callbacks hang a Probe on an object, play frames with Frames and then read the fixture's log,
 * either whole for order or through Count for how often one entry occurs. Where setup or earlier
 * frames have already written entries that would blur the result, the log is cleared first. The
 * last two tests play no frames and read poses and flags right after each change.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/callback_log.h"

using namespace engine;

namespace {
// Writes every callback it gets into the shared log.
class Probe : public ComponentT<Probe> {
 public:
  explicit Probe(std::string tag = "") : tag(std::move(tag)) {}
  std::string tag;
  int value = 0;
  Ref<GameObject> target;
  void Awake() override { Note("Awake"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("Fixed"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("Late"); }
  void OnDestroy() override { Note("Destroy"); }
  // Called on the copy's component. A target inside the copied tree becomes its counterpart in the
  // copy, while one outside stays as it was; without this override the copy would still point into
  // the template.
  void RemapReferences(const CloneMap& map) override { target = map.Remap(target); }
  void Note(const char* what) {
    testing_support::CallbackLogFixture::Note(tag + ":" + what);
  }
};

class ObjectModel : public testing_support::CallbackLogFixture {};
}  // namespace

TEST_F(ObjectModel, LifecycleOrderWithinOneFrame) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Probe>("a");
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Probe>("b");
  a->AddComponent<Probe>("a2");
  // Awake runs inside AddComponent, before any frame, so its order is that of the calls: a, b, a2.
  // The later phases go object by object instead, which puts a2 ahead of b.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Awake", "b:Awake", "a2:Awake"}));
  log.clear();
  Frames(1);
  // One 20 ms frame: one fixed step (starts first), then Update and LateUpdate, objects in
  // creation order and components in the order added.
  EXPECT_EQ(log, (std::vector<std::string>{"a:Start", "a2:Start", "b:Start", "a:Fixed", "a2:Fixed", "b:Fixed",
                                           "a:Update", "a2:Update", "b:Update", "a:Late", "a2:Late", "b:Late"}));
}

TEST_F(ObjectModel, ComponentAddedDuringAPhaseStartsInTheNextPhase) {
  struct Adder : ComponentT<Adder> {
    // Keeps later fixed steps from adding further probes, which would spoil the counts of one.
    bool added = false;
    void FixedUpdate() override {
      if (!added) {
        added = true;
        gameObject()->AddComponent<Probe>("late");
      }
    }
  };
  GameObject* g = GameObject::Create("g");
  g->AddComponent<Adder>();
  Frames(1);
  // Added in the fixed step: no FixedUpdate in that step, started before Update.
  EXPECT_EQ(Count("late:Fixed"), 0);
  EXPECT_EQ(Count("late:Start"), 1);
  EXPECT_EQ(Count("late:Update"), 1);
}

TEST_F(ObjectModel, FixedStepsFollowScaledTimeWithCatchUpLimit) {
  GameObject::Create("g")->AddComponent<Probe>("p");
  struct Case {
    float scale;
    int frameMs;
    int frames;
    // Expected fixed steps of 20 ms of scaled time: 10 frames of 10 ms make 100 ms, so 5 steps,
    // and 10 frames of 20 ms at half speed also make 5. A single 1000 ms frame would need 50 steps
    // but gets 16.
    int steps;
  } cases[] = {
      {1.0f, 20, 10, 10}, {1.0f, 10, 10, 5}, {0.5f, 20, 10, 5}, {0.0f, 20, 10, 0}, {1.0f, 1000, 1, 16},
  };
  for (const Case& c : cases) {
    eng().SetTimeScale(c.scale);
    log.clear();
    Frames(c.frames, c.frameMs);
    EXPECT_EQ(Count("p:Fixed"), c.steps) << "scale " << c.scale << " frame " << c.frameMs;
    // Update runs once a frame whatever the scale, even at 0, where no fixed step runs.
    EXPECT_EQ(Count("p:Update"), c.frames);
  }
}

TEST_F(ObjectModel, DestroyStopsActingAtOnceAndFreesAtEndOfFrame) {
  GameObject* parent = GameObject::Create("parent");
  parent->AddComponent<Probe>("parent");
  GameObject* child = GameObject::Create("child", parent);
  child->AddComponent<Probe>("child");
  GameObject* grandchild = GameObject::Create("grandchild", child);
  grandchild->AddComponent<Probe>("grand");
  Frames(1);
  // Handles are taken while everything is alive, to the root, to an object two levels down and to
  // a component, so that each can be seen to turn empty once the tree is freed.
  Ref<GameObject> refParent(parent), refGrand(grandchild);
  Ref<Probe> refProbe(child->GetComponent<Probe>());

  struct Killer : ComponentT<Killer> {
    Ref<GameObject> victim;
    void Update() override { Destroy(victim.Get()); }
  };
  GameObject* k = GameObject::Create("killer");
  k->AddComponent<Killer>()->victim = parent;
  log.clear();
  Frames(1);
  // Killer runs after the victims in Update (created later), so they got this Update but no
  // LateUpdate; OnDestroy goes to the object first, then descendants depth first.
  EXPECT_EQ(Count("parent:Late"), 0);
  std::vector<std::string> destroys;
  // The same frame also logs Start-free phases such as Update, so just the Destroy entries are
  // kept to compare their order.
  for (auto& e : log)
    if (e.find("Destroy") != std::string::npos) destroys.push_back(e);
  EXPECT_EQ(destroys, (std::vector<std::string>{"parent:Destroy", "child:Destroy", "grand:Destroy"}));
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refGrand);
  EXPECT_FALSE(refProbe);
  EXPECT_EQ(eng().scene().FindRoot("parent"), nullptr);
}

TEST_F(ObjectModel, DestroyedObjectStaysReadableUntilFrameEnd) {
  GameObject* g = GameObject::Create("g");
  Ref<GameObject> ref(g);
  Destroy(g);
  // A fatal check, because the following lines read through the handle.
  ASSERT_TRUE(ref);
  EXPECT_TRUE(ref->IsDestroyed());
  EXPECT_EQ(ref->name(), "g");
  Destroy(g);  // twice is harmless
  Frames(1);
  EXPECT_FALSE(ref);
}

TEST_F(ObjectModel, InactiveObjectsGetNoCallbacksAndStartWhenActivated) {
  GameObject* g = GameObject::Create("g");
  // Switched off before the component is added; on an active object AddComponent would call Awake
  // at once.
  g->SetActive(false);
  g->AddComponent<Probe>("p");
  Frames(2);
  EXPECT_TRUE(log.empty());
  g->SetActive(true);
  Frames(1);
  // Awake was held back too, not just Start. Activation and one frame bring Awake, Start and the
  // first Update, once each.
  EXPECT_EQ(Count("p:Awake"), 1);
  EXPECT_EQ(Count("p:Start"), 1);
  EXPECT_EQ(Count("p:Update"), 1);
}

TEST_F(ObjectModel, InstantiateDeepCopiesAndRemapsInternalReferences) {
  // Templates live in the assets rather than the scene, so adding components to them calls no
  // Awake.
  GameObject* tpl = GameObject::CreateIn(eng().assets(), "tpl");
  GameObject* arm = GameObject::CreateIn(eng().assets(), "arm", tpl);
  arm->transform().SetLocalPosition(Vec3(1, 2, 3));
  GameObject* hand = GameObject::CreateIn(eng().assets(), "hand", arm);
  GameObject* outside = GameObject::Create("outside");
  Probe* p = tpl->AddComponentInstance(std::make_unique<Probe>("tpl")) ? tpl->GetComponent<Probe>() : nullptr;
  ASSERT_NE(p, nullptr);
  p->value = 7;
  // The two targets cover both cases of remapping: hand lies inside the template and must be
  // swapped for the copy's own hand, while outside is a scene object that each copy must go on
  // sharing.
  p->target = hand;
  auto* q = static_cast<Probe*>(hand->AddComponentInstance(std::make_unique<Probe>("hand")));
  q->target = outside;
  EXPECT_TRUE(log.empty()) << "templates never act";

  GameObject* a = Instantiate(tpl);
  GameObject* b = Instantiate(tpl);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  // Tags are copied along with the other fields, so both copies log under the template's tag.
  EXPECT_EQ(Count("tpl:Awake"), 2);
  // The hand sits two levels down, so this search has to reach beyond direct children.
  GameObject* aHand = a->FindInChildren("hand");
  ASSERT_NE(aHand, nullptr);
  EXPECT_EQ(a->GetComponent<Probe>()->value, 7);
  EXPECT_EQ(a->GetComponent<Probe>()->target.Get(), aHand);
  EXPECT_EQ(aHand->GetComponent<Probe>()->target.Get(), outside);
  EXPECT_EQ(a->FindChild("arm")->transform().localPosition(), Vec3(1, 2, 3));

  // Changing one copy must show neither in the other copy nor in the template, for transforms and
  // component fields alike.
  a->FindChild("arm")->transform().SetLocalPosition(Vec3(9, 9, 9));
  a->GetComponent<Probe>()->value = 1;
  EXPECT_EQ(b->FindChild("arm")->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(arm->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(p->value, 7);
  Destroy(a);
  Frames(1);
  EXPECT_NE(b->FindInChildren("hand"), nullptr);
  EXPECT_EQ(Instantiate(nullptr), nullptr);
}

TEST_F(ObjectModel, HierarchyKeepsWorldPoseWhenReparented) {
  GameObject* p = GameObject::Create("p");
  p->transform().SetPosition(Vec3(10, 0, 0));
  p->transform().SetRotation(Euler(0, 90, 0));
  GameObject* c = GameObject::Create("c");
  c->transform().SetPosition(Vec3(10, 0, 1));
  // With no second argument the world pose is kept. The child is (0, 0, 1) away from the parent in
  // world space, which in the parent's turned frame is (-1, 0, 0).
  c->transform().SetParent(&p->transform());
  EXPECT_NEAR(c->transform().position().z, 1.0f, 1e-4f);
  EXPECT_NEAR(c->transform().localPosition().x, -1.0f, 1e-4f);  // +90 yaw maps local -x to world +z
  EXPECT_EQ(p->FindChild("c"), c);
  EXPECT_EQ(c->transform().GetSiblingIndex(), 0);
  GameObject* d = GameObject::Create("d", p);
  // The new child joined after c, so index 0 moves it in front.
  d->transform().SetSiblingIndex(0);
  EXPECT_EQ(p->GetChild(0), d);
  c->transform().SetParent(nullptr);
  EXPECT_NEAR(c->transform().position().z, 1.0f, 1e-4f);
  // A parent cannot become a child of its own descendant.
  p->transform().SetParent(&d->transform());
  // The refused call leaves p a root. A loop of parents would make a walk up the chain, such as
  // the one in the next test, run forever.
  EXPECT_EQ(p->parent(), nullptr);
}

// activeInHierarchy keeps its answer between changes: every change of an active flag or a
// parent, anywhere up the chain, must still show at once. Each step is checked against the
// flags walked by hand, on every object, right after the change.
TEST_F(ObjectModel, ActiveInHierarchyFollowsEveryFlagAndParentChange) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b", a);
  GameObject* c = GameObject::Create("c", b);
  GameObject* d = GameObject::Create("d");
  d->SetActive(false);
  GameObject* copy = nullptr;
  // The reference answer, worked out afresh on each call: an object is active only if it and every
  // ancestor have their own flag on.
  auto walked = [](const GameObject* g) {
    for (; g; g = g->parent())
      if (!g->activeSelf()) return false;
    return true;
  };
  struct Step {
    const char* what;
    std::function<void()> change;
    // Expected answer for c, written by hand as a second check that doesn't depend on the walk.
    bool cActive;
  };
  // The steps build on each other and must stay in this order. For example, c turns active at the
  // scene's root only because it has just left b, which hangs under the inactive d.
  const Step steps[] = {
      {"start", [] {}, true},
      {"root off", [&] { a->SetActive(false); }, false},
      {"root on", [&] { a->SetActive(true); }, true},
      {"middle under an inactive root", [&] { b->transform().SetParent(&d->transform()); }, false},
      {"that root on", [&] { d->SetActive(true); }, true},
      {"that root off again", [&] { d->SetActive(false); }, false},
      {"leaf to the scene's root", [&] { c->transform().SetParent(nullptr); }, true},
      {"leaf back under the inactive chain", [&] { c->transform().SetParent(&b->transform()); }, false},
      {"leaf itself off, chain on", [&] { c->SetActive(false), d->SetActive(true); }, false},
      {"leaf on", [&] { c->SetActive(true); }, true},
      {"a copy of the middle under an inactive root", [&] {
         d->SetActive(false);
         // The copy is made while a is still active and b is not, and a goes off afterwards, so
         // the copy and its child must follow their new parent chain and not b's state.
         copy = Instantiate(b, a);
         a->SetActive(false);
       }, false},
  };
  for (const Step& s : steps) {
    s.change();
    EXPECT_EQ(c->activeInHierarchy(), s.cActive) << s.what;
    // Reading every object after each step also gives each a fresh answer, which the next step
    // then has to overturn. The copy is null until the last step.
    for (GameObject* g : {a, b, c, d, copy})
      if (g) EXPECT_EQ(g->activeInHierarchy(), walked(g)) << s.what << ": " << g->name();
    if (copy)
      for (Transform* ch : copy->transform().children())
        EXPECT_EQ(ch->gameObject()->activeInHierarchy(), walked(ch->gameObject())) << s.what;
  }
}
