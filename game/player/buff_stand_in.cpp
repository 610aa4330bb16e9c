#include "game/player/buff_stand_in.h"

namespace game {

int32_t BuffData::GetBuffLevel(BuffType type) const {
  const int32_t i = static_cast<int32_t>(type) - 1;
  return i >= 0 && i < kBuffTypeCount ? levels_[i] : 0;
}

void BuffData::SetBuffLevel(BuffType type, int32_t level) {
  const int32_t i = static_cast<int32_t>(type) - 1;
  if (i >= 0 && i < kBuffTypeCount) levels_[i] = level;
}

}  // namespace game
