// Edge cases of the object model: hierarchy changes and lifecycle calls that land in the
// middle of destruction or activation.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "tests/support/callback_log.h"

using namespace engine;

namespace {
// Logs its callbacks and runs an optional action inside each.
class Hook : public ComponentT<Hook> {
 public:
  explicit Hook(std::string tag = "") : tag(std::move(tag)) {}
  std::string tag;
  std::function<void(Hook&)> onAwake, onEnable, onUpdate, onDestroy;
  void Awake() override { Run("Awake", onAwake); }
  void OnEnable() override { Run("Enable", onEnable); }
  void OnDisable() override { Run("Disable", nullptr); }
  void Start() override { Run("Start", nullptr); }
  void Update() override { Run("Update", onUpdate); }
  void OnDestroy() override { Run("Destroy", onDestroy); }

 private:
  void Run(const char* what, const std::function<void(Hook&)>& f) {
    testing_support::CallbackLogFixture::Note(tag + ":" + what);
    if (f) f(*this);
  }
};

class LifetimeEdge : public testing_support::CallbackLogFixture {};
}  // namespace

// A destroyed child taken out of its dying parent, either before the end of the frame or by
// an OnDestroy during it, is still freed with that frame and gets OnDestroy once.
TEST_F(LifetimeEdge, DestroyedChildMovedOutOfItsTreeIsStillFreed) {
  struct Case {
    const char* name;
    bool moveInOnDestroy;
    bool toRoot;
  };
  for (const Case& k : {Case{"before flush, to root", false, true}, Case{"before flush, under live", false, false},
                        Case{"in OnDestroy, to root", true, true}, Case{"in OnDestroy, under live", true, false}}) {
    SCOPED_TRACE(k.name);
    log.clear();
    GameObject* live = GameObject::Create("live");
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    child->AddComponent<Hook>("child");
    Ref<GameObject> childRef = child;
    Transform* to = k.toRoot ? nullptr : &live->transform();
    Frames(1);
    if (k.moveInOnDestroy) {
      parent->AddComponent<Hook>("parent")->onDestroy = [&](Hook&) { child->transform().SetParent(to); };
      Destroy(parent);
    } else {
      Destroy(parent);
      child->transform().SetParent(to);
    }
    Frames(1);
    EXPECT_TRUE(childRef.Empty());
    EXPECT_EQ(Count("child:Destroy"), 1);
    EXPECT_EQ(live->childCount(), 0);
    for (GameObject* r : eng().scene().roots()) EXPECT_FALSE(r->IsDestroyed()) << r->name();
    Destroy(live);
    Frames(1);
  }
}

// An object freed as part of one tree, then put under a live object by another object's
// OnDestroy in the same flush, must not stay in the live object's children.
TEST_F(LifetimeEdge, FreedObjectLeavesNoDanglingChildInLiveParent) {
  GameObject* live = GameObject::Create("live");
  GameObject* doomed = GameObject::Create("doomed");
  GameObject* child = GameObject::Create("child", doomed);
  GameObject* other = GameObject::Create("other");
  other->AddComponent<Hook>("other")->onDestroy = [&](Hook&) { child->transform().SetParent(&live->transform()); };
  Destroy(doomed);
  Destroy(other);
  Frames(1);
  for (Transform* ch : live->transform().children()) EXPECT_FALSE(ch->gameObject()->IsDestroyed());
  EXPECT_EQ(live->childCount(), 0);
  Destroy(live);
  Frames(1);
}

// Whatever joins a destroyed tree (a new child, a reparented object, a copy placed under
// it) is destroyed with it: it never acts and is freed at the end of the frame.
TEST_F(LifetimeEdge, ObjectJoiningADestroyedTreeIsDestroyedWithIt) {
  GameObject* tmpl = GameObject::Create("template");
  tmpl->AddComponent<Hook>("copy");
  tmpl->SetActive(false);
  struct Case {
    const char* name;
    std::function<GameObject*(GameObject* dying)> join;
  };
  const Case cases[] = {
      {"created under it", [](GameObject* d) { return GameObject::Create("joiner", d); }},
      {"reparented under it",
       [](GameObject* d) {
         GameObject* g = GameObject::Create("joiner");
         g->transform().SetParent(&d->transform());
         return g;
       }},
      {"instantiated under it",
       [&](GameObject* d) {
         GameObject* g = Instantiate(tmpl, d);
         g->SetActive(true);
         return g;
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    log.clear();
    GameObject* dying = GameObject::Create("dying");
    Destroy(dying);
    GameObject* joiner = k.join(dying);
    if (!joiner->GetComponent<Hook>()) joiner->AddComponent<Hook>("copy");
    Ref<GameObject> ref = joiner;
    EXPECT_TRUE(joiner->IsDestroyed());
    Frames(1);
    EXPECT_TRUE(ref.Empty());
    EXPECT_EQ(Count("copy:Start"), 0);
    EXPECT_EQ(Count("copy:Update"), 0);
  }
  Destroy(tmpl);
  Frames(1);
}

// A component added by another's Awake or OnEnable while its object is being activated gets
// Awake and OnEnable exactly once.
TEST_F(LifetimeEdge, ComponentAddedDuringActivationIsEnabledOnce) {
  for (bool inAwake : {true, false}) {
    SCOPED_TRACE(inAwake ? "added in Awake" : "added in OnEnable");
    log.clear();
    GameObject* g = GameObject::Create("g");
    g->SetActive(false);
    Hook* first = g->AddComponent<Hook>("first");
    auto add = [](Hook& h) {
      if (h.gameObject()->GetComponents<Hook>().size() == 1) h.gameObject()->AddComponent<Hook>("added");
    };
    (inAwake ? first->onAwake : first->onEnable) = add;
    g->SetActive(true);
    EXPECT_EQ(Count("added:Awake"), 1);
    EXPECT_EQ(Count("added:Enable"), 1);
    Frames(1);
    EXPECT_EQ(Count("added:Start"), 1);
    Destroy(g);
    Frames(1);
  }
}

// Destroy inside Awake takes effect at once: no OnEnable, Start or frame follows, and the
// component still gets OnDestroy.
TEST_F(LifetimeEdge, DestroyInsideAwakeStopsTheRestOfTheLife) {
  for (bool wholeObject : {true, false}) {
    SCOPED_TRACE(wholeObject ? "object" : "component");
    log.clear();
    GameObject* g = GameObject::Create("g");
    auto h = std::make_unique<Hook>("h");
    h->onAwake = [wholeObject](Hook& self) {
      if (wholeObject) Destroy(self.gameObject());
      else Destroy(&self);
    };
    g->AddComponentInstance(std::move(h));
    Frames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"h:Awake", "h:Destroy"}));
    if (!wholeObject) {
      Destroy(g);
      Frames(1);
    }
  }
}

// Activation walks that meet a Destroy or a deactivation from a callback stop acting on the
// objects that no longer act.
TEST_F(LifetimeEdge, ActivationStopsWhereACallbackDestroysOrDeactivates) {
  for (bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroy" : "deactivate");
    log.clear();
    GameObject* g = GameObject::Create("g");
    g->SetActive(false);
    g->AddComponent<Hook>("a")->onEnable = [destroy](Hook& h) {
      if (destroy) Destroy(h.gameObject());
      else h.gameObject()->SetActive(false);
    };
    g->AddComponent<Hook>("b");
    g->SetActive(true);
    EXPECT_EQ(Count("b:Enable"), 0);
    Frames(1);
    EXPECT_EQ(Count("a:Start") + Count("b:Start"), 0);
    if (!destroy) Destroy(g);
    Frames(1);
  }
}

// Engine teardown with work still queued (starts, destroys, objects created by OnDestroy)
// calls every awoken component's OnDestroy once and frees everything.
TEST_F(LifetimeEdge, EngineTeardownFreesEverythingQueued) {
  GameObject* a = GameObject::Create("a");
  a->AddComponent<Hook>("a")->onDestroy = [](Hook&) {
    GameObject::Create("late")->AddComponent<Hook>("late");
  };
  GameObject* b = GameObject::Create("b");
  b->AddComponent<Hook>("b");
  Destroy(b);
  engine_.reset();
  EXPECT_EQ(Count("a:Destroy"), 1);
  EXPECT_EQ(Count("b:Destroy"), 1);
  EXPECT_EQ(Count("late:Destroy"), 1);
}

// A phase skips what a callback earlier in it destroyed or deactivated, including the rest
// of the calling object's own components.
TEST_F(LifetimeEdge, PhaseSkipsWhatAnEarlierCallbackStopped) {
  struct Case {
    const char* name;
    bool destroy;
    bool self;  // the first component stops its own object, else a later object
  };
  for (const Case& k : {Case{"destroy later", true, false}, Case{"deactivate later", false, false},
                        Case{"destroy self", true, true}, Case{"deactivate self", false, true}}) {
    SCOPED_TRACE(k.name);
    log.clear();
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* victim = k.self ? a : b;
    Ref<GameObject> victimRef = victim;
    Hook* stopper = a->AddComponent<Hook>("a");
    a->AddComponent<Hook>("a2");
    b->AddComponent<Hook>("b");
    Frames(1);
    log.clear();
    stopper->onUpdate = [&](Hook&) {
      if (k.destroy) Destroy(victim);
      else victim->SetActive(false);
    };
    Frames(1);
    EXPECT_EQ(Count(k.self ? "a2:Update" : "b:Update"), 0);
    EXPECT_EQ(Count(k.self ? "b:Update" : "a2:Update"), 1);
    if (!k.destroy) {
      EXPECT_EQ(Count(k.self ? "a2:Disable" : "b:Disable"), 1);
    }
    EXPECT_EQ(victimRef.Empty(), k.destroy);
    for (GameObject* g : {a, b})
      if (!(k.destroy && g == victim)) Destroy(g);
    Frames(1);
  }
}

// A component destroyed on its own and with its object in the same frame, in either order,
// gets OnDestroy once; a handle to it reads empty afterwards.
TEST_F(LifetimeEdge, ComponentAndItsObjectDestroyedInOneFrameGetOneOnDestroy) {
  for (bool componentFirst : {true, false}) {
    SCOPED_TRACE(componentFirst ? "component first" : "object first");
    log.clear();
    GameObject* g = GameObject::Create("g");
    Hook* h = g->AddComponent<Hook>("h");
    Ref<Hook> ref = h;
    Frames(1);
    if (componentFirst) {
      Destroy(h);
      Destroy(g);
    } else {
      Destroy(g);
      Destroy(h);
    }
    Frames(1);
    EXPECT_EQ(Count("h:Destroy"), 1);
    EXPECT_TRUE(ref.Empty());
  }
}

// Enabling a component of a destroyed object wakes nothing.
TEST_F(LifetimeEdge, EnablingOnADestroyedObjectWakesNothing) {
  GameObject* g = GameObject::Create("g");
  Hook* h = g->AddComponent<Hook>("h");
  h->SetEnabled(false);
  g->SetActive(false);
  Hook* late = g->AddComponent<Hook>("late");
  late->SetEnabled(false);
  g->SetActive(true);
  log.clear();
  Destroy(g);
  h->SetEnabled(true);
  late->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"h:Destroy"}));
}

// An inactive child of a template is copied inactive: its components wake only when it is
// switched on, and then once.
TEST_F(LifetimeEdge, InactiveTemplateChildWakesWhenSwitchedOn) {
  GameObject* tmpl = GameObject::CreateIn(eng().assets(), "tmpl");
  GameObject* arm = GameObject::CreateIn(eng().assets(), "arm", tmpl);
  arm->SetActive(false);
  arm->AddComponentInstance(std::make_unique<Hook>("arm"));
  GameObject* copy = Instantiate(tmpl);
  GameObject* copyArm = copy->FindChild("arm");
  ASSERT_NE(copyArm, nullptr);
  EXPECT_FALSE(copyArm->activeSelf());
  Frames(1);
  EXPECT_TRUE(log.empty());
  copyArm->SetActive(true);
  Frames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"arm:Awake", "arm:Enable", "arm:Start", "arm:Update"}));
  Destroy(copy);
  Frames(1);
}

// A flush frees objects scattered through the scene (a whole tree, a lone child of a survivor,
// objects its OnDestroy calls add to the batch) and leaves the rest in creation order; what it
// marked while freeing must not leak into the next flush.
TEST_F(LifetimeEdge, FlushKeepsTheOrderOfWhatStaysAcrossFlushes) {
  auto names = [](const std::vector<GameObject*>& list) {
    std::vector<std::string> out;
    for (GameObject* g : list) out.push_back(g->name());
    return out;
  };
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject::Create("b1", b);
  GameObject* c = GameObject::Create("c");
  GameObject* c1 = GameObject::Create("c1", c);
  GameObject::Create("c2", c);
  GameObject* d = GameObject::Create("d");
  GameObject* e = GameObject::Create("e");
  b->AddComponent<Hook>("b")->onDestroy = [&](Hook&) { Destroy(e); };
  Frames(1);
  Destroy(b);
  Destroy(c1);
  Destroy(c1);  // twice in one batch
  Frames(1);
  EXPECT_EQ(names(eng().scene().objects()), (std::vector<std::string>{"a", "c", "c2", "d"}));
  EXPECT_EQ(names(eng().scene().roots()), (std::vector<std::string>{"a", "c", "d"}));
  EXPECT_EQ(c->childCount(), 1);
  Destroy(a);
  Frames(1);
  EXPECT_EQ(names(eng().scene().objects()), (std::vector<std::string>{"c", "c2", "d"}));
  GameObject* f = GameObject::Create("f");
  Destroy(d);
  Frames(1);
  EXPECT_EQ(names(eng().scene().objects()), (std::vector<std::string>{"c", "c2", "f"}));
  EXPECT_EQ(names(eng().scene().roots()), (std::vector<std::string>{"c", "f"}));
  // A dying root that its own OnDestroy puts under a live object is still freed, and leaves
  // neither the root list nor the live object's children holding it.
  GameObject* g = GameObject::Create("g");
  g->AddComponent<Hook>("g")->onDestroy = [&](Hook&) { g->transform().SetParent(&f->transform()); };
  Frames(1);
  Destroy(g);
  Frames(1);
  EXPECT_EQ(names(eng().scene().roots()), (std::vector<std::string>{"c", "f"}));
  EXPECT_EQ(f->childCount(), 0);
  Destroy(c);
  Destroy(f);
  Frames(1);
  EXPECT_TRUE(eng().scene().objects().empty());
  EXPECT_TRUE(eng().scene().roots().empty());
}
