// The shadow clone operations of the player's buff module.
#include "framework/object_util.h"
#include "game/player/buff_module.h"

namespace game {

void PlayerBuffModule::CombatAddShadow() {}

void PlayerBuffModule::ParkourRemoveShadow() { DestroyShadows(); }

void PlayerBuffModule::AddShadow(int32_t buffLevel) { (void)buffLevel; }

void PlayerBuffModule::ShadowModifyAlpha(engine::GameObject* shadow, float alpha) {
  (void)shadow;
  (void)alpha;
}

void PlayerBuffModule::PlayShadowAnimation(const std::string& state) { (void)state; }

int32_t PlayerBuffModule::LiveShadowCount() const {
  int32_t n = 0;
  for (const auto& s : shadowList)
    if (s && !s->IsDestroyed()) ++n;
  return n;
}

void PlayerBuffModule::DestroyShadows() {
  for (const auto& s : shadowList) pexa::GameObject3D::DestroyObj(s);
  shadowList.clear();
}

}  // namespace game
