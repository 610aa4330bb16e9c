/*
 * Moves a 2D node along part of a circle, one step per timer tick, and destroys it at the end.
 * ArcPoint works out the position and FlyArc drives the node with it.
 */
#include "game/player/floating_arc.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "framework/bound_calls.h"
#include "framework/timer.h"

namespace game {

engine::Vec2 ArcPoint(const engine::Vec2& start, float radius, int tick) {
  const engine::Vec2 centre = start + engine::Vec2(radius, 0);
  // Tick 9 of 18 gives 63 degrees, tick 18 the full 126.
  const float a = static_cast<float>(tick) * 0.7f * std::numbers::pi_v<float> / static_cast<float>(kArcTicks);
  return {centre.x - radius * std::cos(a), centre.y - radius * std::sin(a)};
}

void FlyArc(pexa::Sprite2D* node, const engine::Vec2& start, float radius) {
  if (!node || !node->gameobject()) return;
  node->posVec(start);
  auto* owner = node->gameobject()->GetComponent<pexa::SpriteSc>();
  if (!owner) return;
  auto tick = std::make_shared<int>(0);
  // Shared because the callback needs the id, which is known only after Loop returns.
  auto id = std::make_shared<int32_t>(-1);
  *id = pexa::Bind(owner).Loop(16, [tick, id, start, radius](pexa::SpriteSc& sc) {
    pexa::Sprite2D* n = sc.spriteClass();
    if (!n) return;
    *tick += 1;
    n->posVec(ArcPoint(start, radius, *tick));
    if (*tick >= kArcTicks) {
      pexa::Timer::ClearById(*id);
      n->Destroy();
    }
  });
}

}  // namespace game
