/*
 * Holds the text ids and names of the buff types and converts between types, names and outside
 * numbers. Only its position ties an entry to its type, so the three tables must keep the order of
 * the enumeration, at index type - 1.
 */
#include "game/player/buff_config.h"

namespace game {

const std::array<const char*, kBuffTypeCount> BuffConfig::buffTitle = {
    "buff.atk.title",
    "buff.atkspeed.title",
    "buff.criticalrate.title",
    "buff.hprecovery.title",
    "buff.hpdrain.title",
    "buff.shield.title",
    "buff.recovermoonson.title",
    "buff.reborn.title",
    "buff.doublehit.title",
    "buff.secondaryweapondamage.title",
    "buff.secondaryweaponduration.title",
    "buff.secondaryweaponcooling.title",
    "buff.secondaryweaponnum.title",
    "buff.shadowreplication.title",
    "buff.dart.title",
    "buff.fireball.title",
    "buff.lightning.title",
    "buff.laser.title",
};

// Rows with a single text leave their other four pointers null, so a reader must use column 0 for
// types 1 to 13 and column level - 1 for the weapons. Dart at level 3 is row 14, column 2.
const std::array<std::array<const char*, kWeaponMaxLevel>, kBuffTypeCount> BuffConfig::buffDetail = {{
    {"buff.atk.detail"},
    {"buff.atkspeed.detail"},
    {"buff.criticalrate.detail"},
    {"buff.hprecovery.detail"},
    {"buff.hpdrain.detail"},
    {"buff.shield.detail"},
    {"buff.recovermoonson.detail"},
    {"buff.reborn.detail"},
    {"buff.doublehit.detail"},
    {"buff.secondaryweapondamage.detail"},
    {"buff.secondaryweaponduration.detail"},
    {"buff.secondaryweaponcooling.detail"},
    {"buff.secondaryweaponnum.detail"},
    {"buff.shadowreplication.detail.1", "buff.shadowreplication.detail.2", "buff.shadowreplication.detail.3", "buff.shadowreplication.detail.4", "buff.shadowreplication.detail.5"},
    {"buff.dart.detail.1", "buff.dart.detail.2", "buff.dart.detail.3", "buff.dart.detail.4", "buff.dart.detail.5"},
    {"buff.fireball.detail.1", "buff.fireball.detail.2", "buff.fireball.detail.3", "buff.fireball.detail.4", "buff.fireball.detail.5"},
    {"buff.lightning.detail.1", "buff.lightning.detail.2", "buff.lightning.detail.3", "buff.lightning.detail.4", "buff.lightning.detail.5"},
    {"buff.laser.detail.1", "buff.laser.detail.2", "buff.laser.detail.3", "buff.laser.detail.4", "buff.laser.detail.5"},
}};

namespace {
// These spellings are both printed and accepted: changing one changes which name BuffTypeByName
// finds, as its comparison is exact and case-sensitive.
constexpr std::array<const char*, kBuffTypeCount> kNames = {
    "atk",          "atkSpeed",
    "criticalRate", "hpRecovery",
    "hpDrain",      "shield",
    "recoverMoonson", "reborn",
    "doubleHit",    "secondaryWeaponDamage",
    "secondaryWeaponDuration", "secondayWeaponCoolingReduce",
    "secondayWeaponNumAdd", "shadowReplication",
    "dart",         "fireBall",
    "lightning",    "laser",
};
}  // namespace

const char* BuffTypeName(BuffType type) {
  const int32_t t = static_cast<int32_t>(type);
  // An enum made by a cast can hold any number, so the range is tested before indexing; type 0
  // would otherwise read index -1.
  return t >= 1 && t <= kBuffTypeCount ? kNames[t - 1] : "";
}

std::optional<BuffType> BuffTypeByName(const std::string& name) {
  // Index i belongs to type i + 1: "dart" is found at 14 and returned as 15.
  for (int32_t i = 0; i < kBuffTypeCount; ++i)
    if (name == kNames[i]) return static_cast<BuffType>(i + 1);
  return std::nullopt;
}

std::optional<BuffType> BuffTypeFromNumber(int32_t number) {
  if (number < 1 || number > kBuffTypeCount) return std::nullopt;
  return static_cast<BuffType>(number);
}

}  // namespace game
