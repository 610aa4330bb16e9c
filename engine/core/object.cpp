/*
 * Gives each Object a slot and a generation, so that a handle can be checked against the table
 * without touching the object's memory. Construction and destruction both advance the generation,
 * and freed slots are reused, the latest first.
 */
#include "engine/core/object.h"

#include <vector>

namespace engine {
namespace {
struct Slot {
  Object* ptr = nullptr;
  uint32_t gen = 0;
};
struct Table {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used
  std::vector<uint32_t> freeList;
  size_t live = 0;
};
Table& T() {
  static Table* t = new Table();  // never destroyed: objects may die during static teardown
  return *t;
}
}  // namespace

void Object::Register() {
  Table& t = T();
  if (!t.freeList.empty()) {
    index_ = t.freeList.back();
    t.freeList.pop_back();
  } else {
    index_ = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back(Slot{});
  }
  Slot& s = t.slots[index_];
  // A new slot's first object gets generation 1; its death moves the slot to 2 and the next
  // occupant gets 3.
  s.gen += 1;
  // Ref uses generation 0 for empty, so a wrapped counter skips it.
  if (s.gen == 0) s.gen = 1;
  s.ptr = this;
  gen_ = s.gen;
  ++t.live;
}

Object::Object() { Register(); }
Object::Object(const Object&) { Register(); }

Object::~Object() {
  Table& t = T();
  Slot& s = t.slots[index_];
  s.ptr = nullptr;
  s.gen += 1;  // every handle to this object now reads empty
  if (s.gen == 0) s.gen = 1;
  t.freeList.push_back(index_);
  --t.live;
}

Object* Object::Resolve(uint32_t index, uint32_t gen) {
  const Table& t = T();
  if (index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[index];
  return s.gen == gen ? s.ptr : nullptr;
}

size_t Object::LiveCount() { return T().live; }

}  // namespace engine
