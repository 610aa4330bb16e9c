#pragma once
// The short number text of every on-screen counter, and per-step movement against
// rigid-body velocity.
#include <string>

namespace game {

class Util {
 public:
  // Below 10000 the plain number; above, whole thousands "k", millions "m", thousand
  // millions "b" or million millions "t", rounded down.
  static std::string ConvertNumStr(float num);
};

class PhysicsUtil {
 public:
  // Velocity over per-step distance for the player's body: drag 0.35 at 20 ms per step.
  static constexpr float rigRatio = 50.35247f;
  // Distance covered in one physics step at velocity rigV.
  static float GetTranslateValue(float rigV) { return rigV / rigRatio; }
  // Velocity that covers traV per physics step.
  static float GetVelocityValue(float traV) { return traV * rigRatio; }
};

}  // namespace game
