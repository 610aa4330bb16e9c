/*
 * Keeps component pointers in a vector while each component stores its own index in listSlots_, so
 * Remove needs no search. Remove only nulls the entry; Prepare later closes the gaps, sorts if an
 * Add came out of order and rewrites the stored indexes. File and Unfile spread one component over
 * the lists it belongs to, with filedIn_ guarding against doing it twice.
 */
#include "engine/core/component_list.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {
bool Before(const Component* a, const Component* b) {
  uint64_t oa = a->gameObject() ? a->gameObject()->CreationOrder() : 0;
  uint64_t ob = b->gameObject() ? b->gameObject()->CreationOrder() : 0;
  if (oa != ob) return oa < ob;
  return a->AttachOrder() < b->AttachOrder();
}
}  // namespace

void ComponentList::Add(Component* c) {
  int32_t& slot = c->listSlots_[slot_];
  if (slot >= 0) return;
  uint64_t order = c->gameObject() ? c->gameObject()->CreationOrder() : 0;
  // An entry that sorts before the last key leaves that key alone: with (5, 9) stored, adding (3,
  // 12) only clears sorted_, and Prepare sorts later.
  if (!items_.empty() && (order < lastOrder_ || (order == lastOrder_ && c->AttachOrder() < lastAttach_)))
    sorted_ = false;
  else
    lastOrder_ = order, lastAttach_ = c->AttachOrder();
  slot = static_cast<int32_t>(items_.size());
  items_.push_back(c);
}

void ComponentList::Remove(Component* c) {
  int32_t& slot = c->listSlots_[slot_];
  if (slot < 0) return;
  if (static_cast<size_t>(slot) < items_.size() && items_[slot] == c) {
    items_[slot] = nullptr;
    ++holes_;
  }
  slot = -1;
}

void ComponentList::Prepare() {
  if (visiting_ > 0 || (holes_ == 0 && sorted_)) return;
  // The nulls must go before the sort, because Before dereferences both arguments.
  if (holes_ > 0) items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
  if (!sorted_) std::stable_sort(items_.begin(), items_.end(), Before);
  for (size_t i = 0; i < items_.size(); ++i) items_[i]->listSlots_[slot_] = static_cast<int32_t>(i);
  lastOrder_ = lastAttach_ = 0;
  if (!items_.empty()) {
    const Component* b = items_.back();
    lastOrder_ = b->gameObject() ? b->gameObject()->CreationOrder() : 0;
    lastAttach_ = b->AttachOrder();
  }
  holes_ = 0;
  sorted_ = true;
}

void ComponentLists::File(Component* c) {
  if (c->filedIn_) return;
  c->filedIn_ = this;
  uint8_t phases = c->phases_;
  // Bit i selects list i: a mask of 5 files the component in lists 0 and 2.
  for (int i = 0; i < 3; ++i)
    if (phases & (1 << i)) this->phases[i].Add(c);
  if (c->tracked_ != TrackedType::None) Of(c->tracked_).Add(c);
}

void ComponentLists::Unfile(Component* c) {
  if (c->filedIn_ != this) return;
  c->filedIn_ = nullptr;
  for (ComponentList& l : phases) l.Remove(c);
  if (c->tracked_ != TrackedType::None) Of(c->tracked_).Remove(c);
}

}  // namespace engine
