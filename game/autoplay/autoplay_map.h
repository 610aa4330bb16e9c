#pragma once
// The bot's reading of a parkour segment: where the ground will be, where hazards can be, and
// where the mushrooms stand, as rectangles on the ground plane (x along the run, z across).
// Moving parts are read where they will be or everywhere they can go, so the map of one
// segment holds for its whole life and is built once.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/math.h"

namespace game {

struct GroundRect {
  float x0 = 0, x1 = 0, z0 = 0, z1 = 0;
  bool Contains(float x, float z, float grow = 0) const {
    return x >= x0 - grow && x <= x1 + grow && z >= z0 - grow && z <= z1 + grow;
  }
};

struct SegmentMap {
  std::vector<GroundRect> ground;
  std::vector<GroundRect> hazards;
  std::vector<GroundRect> mushrooms;
  float beginX = 0, endX = 0;  // the segment's own stretch; beyond it the combat floor follows

  // Reads the direct children of a placed segment.
  static SegmentMap Read(const engine::GameObject* seg, float beginX, float endX);

  bool GroundAt(float x, float z, float margin) const;
  bool HazardAt(float x, float z, float grow) const;
  // The x of a mushroom the point stands on, or false.
  bool MushroomAt(float x, float z, float grow, float* mushroomX) const;
};

// How far a path can go before it falls or hits something.
struct LanePlan {
  static constexpr float kJumpLength = 34;  // a mushroom jump's reach, a little short of the measured 38

  // From (x, z) steering towards `laneZ` at `lateralPerX` per unit of x, until `maxDist` ahead.
  // `airborneUntil`: the player is in a jump up to that x. `body`: how far from its middle the
  // runner must keep hazards (a shield around it touches them too).
  static constexpr float kBody = 1.4f;  // the runner's half width and a little room
  static float SafeDistance(const SegmentMap& map, float x, float z, float laneZ, float lateralPerX, float maxDist,
                            float airborneUntil, float body = kBody);
};

}  // namespace game
