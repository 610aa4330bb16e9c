/*
 * Holds one callback per pointer kind and a list of click listeners, and runs them from copies so
 * that a callback may change the container it was called from.
 */
#include "engine/ui/ui_pointer.h"

namespace engine {

void UiPointerHandlers::Set(PointerKind kind, UiHandler handler) {
  if (handler) handlers_[kind] = std::move(handler);
  else handlers_.erase(kind);
}

void UiPointerHandlers::Clear(PointerKind kind) { handlers_.erase(kind); }

bool UiPointerHandlers::Has(PointerKind kind) const { return handlers_.count(kind) > 0; }

void UiPointerHandlers::Fire(PointerKind kind) {
  auto it = handlers_.find(kind);
  if (it == handlers_.end()) return;
  UiHandler h = it->second;
  h();
}

// Ids count up from 1, which leaves 0 free to mean that an empty handler was refused.
int UiButton::AddListener(UiHandler h) {
  if (!h) return 0;
  int id = nextId_++;
  listeners_.emplace_back(id, std::move(h));
  return id;
}

void UiButton::RemoveListener(int id) {
  for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
    if (it->first == id) {
      listeners_.erase(it);
      return;
    }
}

void UiButton::RemoveAllListeners() { listeners_.clear(); }

// A listener removed by an earlier one during the same click still runs; one added then waits for
// the next click.
void UiButton::Click() {
  if (!interactable) return;
  auto copy = listeners_;
  for (auto& [id, h] : copy) h();
}

}  // namespace engine
