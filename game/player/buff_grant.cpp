#include "game/player/buff_grant.h"

#include <charconv>

#include "game/player/buff_data.h"
#include "game/player/player_sc.h"
#include "game/level/global_sc.h"

namespace game {

std::string GrantBuff(const std::string& type, int times) {
  PlayerSc* sc = globalSc::playerSc.Get();
  if (!sc || sc->IsDestroyed() || !sc->buffModule) return "no player in a run";
  int32_t t = BuffTypeByName(type);
  if (t == 0) {
    const char* b = type.data();
    const char* e = b + type.size();
    auto r = std::from_chars(b, e, t);
    if (r.ec != std::errc() || r.ptr != e) t = 0;
  }
  if (t < 1 || t > kBuffTypeCount) return "unknown buff type " + type;
  if (times < 1) return "takes a count of at least 1";
  const BuffType b = static_cast<BuffType>(t);
  const int32_t level = sc->buffData.GetBuffLevel(b);
  if (BuffData::IsSecondWeaponBuff(b) && level + times > kWeaponMaxLevel)
    return std::string(BuffTypeName(t)) + " would pass level 5";
  if (BuffData::IsUniqueBuff(b) && (sc->buffData.IsGetBuff(b) || times > 1))
    return std::string(BuffTypeName(t)) + " can be taken once";
  for (int i = 0; i < times; ++i) sc->buffData.PlayerGetBuff(b);
  return "";
}

}  // namespace game
