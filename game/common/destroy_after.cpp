/*
 * Turns a frame count into a one-shot timer whose callback reaches the object through a Ref
 * instead of the raw pointer.
 */
#include "game/common/destroy_after.h"

#include "framework/object_util.h"
#include "framework/timer.h"

namespace game {

int32_t DestroyAfterFrames(engine::GameObject* obj, int32_t frames) {
  if (!obj) return -1;
  engine::Ref<engine::GameObject> ref(obj);
  return pexa::Timer::FrameOnce(frames, obj,
                                [ref](const pexa::TimerData&) { pexa::GameObject3D::DestroyObj(ref.Get()); });
}

}  // namespace game
