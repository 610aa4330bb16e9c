#pragma once
// Floating numbers and signs: a node rises from its start point along 126 degrees of a circle
// to the upper right in 18 ticks of 16 ms, then is destroyed.
#include "engine/core/math.h"
#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

constexpr int kArcTicks = 18;  // 300 ms / 16 ms in whole ticks

// The node's position at tick k (0 is the start) of an arc of radius r.
engine::Vec2 ArcPoint(const engine::Vec2& start, float radius, int tick);
// Starts the flight; the node is placed at its start at once and destroyed after the last tick.
void FlyArc(pexa::Sprite2D* node, const engine::Vec2& start, float radius);

}  // namespace game
