#pragma once
// The theme of a level's world, decided by its first segment.
#include <cstdint>

namespace game {

enum class SegType : int32_t { glass = 1, sea = 2, desert = 3 };

}  // namespace game
