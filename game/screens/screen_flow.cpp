/*
 * Keeps the flow's raw pointer beside a reference to its owner, so Get returns null once the owner
 * is gone.
 */
#include "game/screens/screen_flow.h"

namespace game {
namespace {
engine::Ref<engine::Component> owner;
ScreenFlow* flow = nullptr;
}  // namespace

ScreenFlow* ScreenFlow::Get() { return owner.Get() ? flow : nullptr; }

void ScreenFlow::Set(const engine::Component* o, ScreenFlow* f) {
  owner = o;
  flow = f;
}

void ScreenFlow::Reset() {
  owner.Reset();
  flow = nullptr;
}

}  // namespace game
