#pragma once
// Short-lived objects (effects, bullets, bursts) that end themselves after a number of frames.
#include <cstdint>

#include "engine/core/game_object.h"

namespace game {

// Destroys `obj` on the `frames`-th physics step from now. The timer is bound to the object,
// so an object destroyed earlier by something else takes its timer with it. Returns the
// timer's id (-1 for no object).
int32_t DestroyAfterFrames(engine::GameObject* obj, int32_t frames);

}  // namespace game
