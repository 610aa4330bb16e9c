#pragma once
// Lists of the components of the acting scene that a pass visits, kept as components are
// attached and destroyed, so no pass scans the whole scene: one list per frame phase (only
// components whose type has that phase: see ComponentT) and one per tracked engine type
// (cameras, lights, renderers, animators, canvases). Order is the phases' order: objects in
// creation order, components in the order they were attached. Removing during a visit leaves
// an empty slot that the visit skips; the next visit compacts.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// Engine types whose components a system visits.
enum class TrackedType : uint8_t { None, Camera, Light, MeshRenderer, BlobShadow, LineRenderer, Animator, Canvas, Count };

// Bits of the frame phases a component takes part in.
enum ComponentPhase : uint8_t {
  kPhaseFixedUpdate = 1,
  kPhaseUpdate = 2,
  kPhaseLateUpdate = 4,
  kAllPhases = 7,
};

class ComponentList {
 public:
  // `slot` tells which of a component's list slots this list uses.
  explicit ComponentList(int slot) : slot_(slot) {}

  void Add(Component* c);
  void Remove(Component* c);
  // Compacts and restores the order (not while a visit runs). Then items() holds no gaps.
  void Prepare();
  // May hold null entries for components removed during a visit.
  const std::vector<Component*>& items() const { return items_; }
  size_t size() const { return items_.size(); }

  // Marks a visit: no compaction while one runs (visits may nest through callbacks).
  struct Visit {
    explicit Visit(ComponentList& l) : list(l) {
      l.Prepare();
      ++l.visiting_;
    }
    ~Visit() { --list.visiting_; }
    ComponentList& list;
  };

 private:
  std::vector<Component*> items_;
  int slot_;
  uint64_t lastOrder_ = 0, lastAttach_ = 0;  // the key of the last entry, for the order check
  int visiting_ = 0;
  size_t holes_ = 0;
  bool sorted_ = true;
};

// The lists of one engine.
struct ComponentLists {
  static constexpr int kTypeSlot = 3;
  ComponentList phases[3]{ComponentList(0), ComponentList(1), ComponentList(2)};
  ComponentList types[static_cast<int>(TrackedType::Count)]{
      ComponentList(kTypeSlot), ComponentList(kTypeSlot), ComponentList(kTypeSlot), ComponentList(kTypeSlot),
      ComponentList(kTypeSlot), ComponentList(kTypeSlot), ComponentList(kTypeSlot), ComponentList(kTypeSlot)};

  ComponentList& Of(TrackedType t) { return types[static_cast<int>(t)]; }
  // Files a component attached to an object of the acting scene; Unfile takes it out.
  void File(Component* c);
  void Unfile(Component* c);
};

}  // namespace engine
