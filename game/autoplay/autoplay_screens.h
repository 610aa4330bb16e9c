#pragma once
// What the bot sees of the screens: visible buttons by their picture, and the buff cards of
// a choice screen with the policy that picks one. Positions are device pixels, where a tap
// would press.
#include <string>

#include "engine/core/math.h"

namespace game {

struct AutoplayScreens {
  // The topmost visible node showing `picture` that a tap could reach.
  static bool Find(const std::string& picture, engine::Vec2* devicePx);
  static bool Visible(const std::string& picture) {
    engine::Vec2 p;
    return Find(picture, &p);
  }
  // The card of an open buff choice that the policy prefers; false with no choice open.
  static bool BestBuffCard(engine::Vec2* devicePx);
  // The policy: lower is better. `icon` is the card's icon picture ("buffView/14_2").
  static int BuffRank(const std::string& icon);
};

}  // namespace game
