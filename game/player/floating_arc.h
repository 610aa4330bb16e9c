#pragma once
// Floating numbers and signs: a node rises from its start point along 126 degrees of a circle
// to the upper right in 18 ticks of 16 ms, then is destroyed.
//
// Numbers over one target share the air: in a crowded fight many hits land on one enemy within
// a number's 288 ms flight, and from one start point they would pile into an unreadable blot.
// A new number therefore starts one or more rows higher (or, with the rows taken, half a number
// to the left or right) when its whole flight would cover a number still flying over the same
// target; with every place taken, the numbers in its way (older, already read) give way.
#include "engine/core/game_object.h"
#include "engine/core/math.h"
#include "engine/ui/ui_pointer.h"  // sprite.h needs the handler type complete
#include "framework/sprite.h"

namespace game {

constexpr int kArcTicks = 18;  // 300 ms / 16 ms in whole ticks
// Rows a number may climb over a crowded target, in each of three columns.
constexpr int kArcRows = 6;
// At most this share of a number may lie under another number over the same target.
constexpr float kArcMaxCover = 0.2f;

// The node's position at tick k (0 is the start) of an arc of radius r.
engine::Vec2 ArcPoint(const engine::Vec2& start, float radius, int tick);
// Starts the flight; the node is placed at its start at once and destroyed after the last tick.
void FlyArc(pexa::Sprite2D* node, const engine::Vec2& start, float radius);
// The same flight for a number over `target`, moved to the first place (rows of the node's
// height, then the side columns) where it covers no number still flying over that target by
// more than kArcMaxCover. Returns the start it took.
engine::Vec2 FlyArcOver(engine::GameObject* target, pexa::Sprite2D* node, const engine::Vec2& start, float radius);

// The share of the smaller of two centred boxes (centre, size) that the other covers.
float BoxCover(const engine::Vec2& ca, const engine::Vec2& sa, const engine::Vec2& cb, const engine::Vec2& sb);

}  // namespace game
