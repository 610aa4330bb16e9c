/*
 * Handles detaching a component from its lists on destruction and switching it on and off. The
 * flag changes at once, but callbacks run only on a live, active object in a scene that acts.
 */
#include "engine/core/component.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {

Component::Component(const Component& o) : Object(o), enabled_(o.enabled_) {}

Component::~Component() {
  if (filedIn_) filedIn_->Unfile(this);
}

Transform& Component::transform() const { return gameObject_->transform(); }

void Component::SetEnabled(bool e) {
  if (enabled_ == e) return;
  enabled_ = e;
  Transform::StructureChanged(gameObject_);
  if (!gameObject_ || destroyed_ || gameObject_->IsDestroyed() || !gameObject_->scene() || !gameObject_->scene()->acts()) return;
  if (!gameObject_->activeInHierarchy()) return;
  if (e) {
    // A component first enabled late gets Awake now, then OnEnable, and its Start is queued, which
    // keeps the usual order.
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    DeliverEnable();
    if (!started_ && Engine::TryGet()) Engine::Get().QueueStart(this);
  } else {
    DeliverDisable();
  }
  if (Engine* eng = Engine::TryGet()) eng->NotifyActiveChanged(*gameObject_);
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && !gameObject_->IsDestroyed() && gameObject_->activeInHierarchy();
}

}  // namespace engine
