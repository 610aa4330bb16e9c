/*
 * Gives physics tests named objects that write their trigger and collision callbacks as strings
 * into one log owned by the fixture. A test builds objects with Make, Sphere or Box, advances the
 * engine with Step, then reads and empties the log with Take, so each Take covers just what
 * happened since the previous one. Objects created in another way stay out of the log unless the
 * test gives them a Recorder and points it there.
 */
#pragma once
// A scene with the physics world and a recorder of contact callbacks.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/physics.h"
#include "engine/physics/physics_world.h"
#include "tests/support/engine_fixture.h"

namespace physics_test {

using namespace engine;

// Writes "object:kind:other" for every callback; optional hooks run inside the callback.
class Recorder : public ComponentT<Recorder> {
 public:
  // Not owned; while it is null, callbacks leave no entry but the hooks still run.
  std::vector<std::string>* log = nullptr;
  std::function<void(Recorder&, Collider*)> onEnter;
  std::function<void(Recorder&, const Collision&)> onCollision;
  std::vector<Collision> collisions;

  void OnTriggerEnter(Collider* o) override {
    // Logged before the hook runs, so the entry stays even if the hook destroys either object.
    Write("enter", o);
    if (onEnter) onEnter(*this, o);
  }
  void OnTriggerStay(Collider* o) override { Write("stay", o); }
  void OnTriggerExit(Collider* o) override { Write("exit", o); }
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    Write("collide", c.collider);
    if (onCollision) onCollision(*this, c);
  }

 private:
  void Write(const char* kind, Collider* o) {
    if (log) log->push_back(gameObject()->name() + ":" + kind + ":" + (o ? o->gameObject()->name() : "null"));
  }
};

// Moves its object by a fixed amount every step.
class Mover : public ComponentT<Mover> {
 public:
  Vec3 perStep{0, 0, 0};
  void FixedUpdate() override { transform().SetPosition(transform().position() + perStep); }
};

class PhysicsTest : public testing_support::EngineFixture {
 public:
  GameObject* Make(const std::string& name, const Vec3& pos, int layer = 0) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetPosition(pos);
    g->SetLayer(layer);
    auto* r = g->AddComponent<Recorder>();
    r->log = &log;
    return g;
  }
  SphereCollider* Sphere(const std::string& name, const Vec3& pos, float radius, bool trigger, int layer = 0) {
    auto* s = Make(name, pos, layer)->AddComponent<SphereCollider>();
    s->radius = radius;
    s->isTrigger = trigger;
    return s;
  }
  BoxCollider* Box(const std::string& name, const Vec3& pos, const Vec3& size, bool trigger, int layer = 0) {
    auto* b = Make(name, pos, layer)->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
  }
  // One frame of 20 ms is one fixed step of 0.02 s, so Step(10) gives 0.2 s of gravity.
  void Step(int n = 1) { Frames(n, 20); }
  // The log since the last call.
  std::vector<std::string> Take() {
    // Swapping empties the log but keeps the vector itself in place, so the pointers held by the
    // recorders stay valid.
    std::vector<std::string> out;
    out.swap(log);
    return out;
  }

  std::vector<std::string> log;
};

}  // namespace physics_test
