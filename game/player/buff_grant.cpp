/*
 * Grants buffs by name or number through the same PlayerGetBuff a chosen card uses, with every
 * check made before the first taking, so a refusal changes nothing.
 */
#include "game/player/buff_grant.h"

#include <charconv>

#include "game/player/buff_data.h"
#include "game/player/player_sc.h"
#include "game/level/global_sc.h"

namespace game {

std::string GrantBuff(const std::string& type, int times) {
  PlayerSc* sc = globalSc::playerSc.Get();
  if (!sc || sc->IsDestroyed() || !sc->buffModule) return "no player in a run";
  std::optional<BuffType> named = BuffTypeByName(type);
  if (!named) {
    const char* b = type.data();
    const char* e = b + type.size();
    int32_t n = 0;
    auto r = std::from_chars(b, e, n);
    // The whole text must be a number: "15" gives dart, while "15x" stops early and stays unknown.
    if (r.ec == std::errc() && r.ptr == e) named = BuffTypeFromNumber(n);
  }
  if (!named) return "unknown buff type " + type;
  if (times < 1) return "takes a count of at least 1";
  const BuffType b = *named;
  const int32_t level = sc->buffData.GetBuffLevel(b);
  // Refused as a whole, not cut short: a weapon at 3 accepts 2 more, but asking for 3 adds none.
  if (BuffData::IsSecondWeaponBuff(b) && level + times > kWeaponMaxLevel)
    return std::string(BuffTypeName(b)) + " would pass level 5";
  if (BuffData::IsUniqueBuff(b) && (sc->buffData.IsGetBuff(b) || times > 1))
    return std::string(BuffTypeName(b)) + " can be taken once";
  for (int i = 0; i < times; ++i) sc->buffData.PlayerGetBuff(b);
  return "";
}

}  // namespace game
