/*
 * Keeps one level per buff type in an array and plays short effects on the player.
 */
#include "game/player/buff_stand_in.h"

#include "framework/object_util.h"
#include "framework/timer.h"
#include "game/shell/resource_mgr.h"

namespace game {

int32_t BuffData::GetBuffLevel(BuffType type) const {
  // Types count from 1 and slots from 0: atk (1) uses slot 0 and laser (18) slot 17, while type 0
  // gives -1 and reads as level 0.
  const int32_t i = static_cast<int32_t>(type) - 1;
  return i >= 0 && i < kBuffTypeCount ? levels_[i] : 0;
}

void BuffData::SetBuffLevel(BuffType type, int32_t level) {
  const int32_t i = static_cast<int32_t>(type) - 1;
  if (i >= 0 && i < kBuffTypeCount) levels_[i] = level;
}

void PlayerBuffModule::OneShot(const std::string& key) {
  engine::GameObject* player = gameObject.Get();
  auto it = ResourceMgr::fxDic.find(key);
  if (!player || it == ResourceMgr::fxDic.end()) return;
  engine::GameObject* fx = InstantiateModel(it->second, player);
  if (!fx) return;
  fx->transform().SetLocalPosition(engine::Vec3(0, 0, 0));
  engine::Ref<engine::GameObject> ref(fx);
  pexa::Timer::FrameOnce(50, fx, [ref](const pexa::TimerData&) { pexa::GameObject3D::DestroyObj(ref.Get()); });
}

}  // namespace game
