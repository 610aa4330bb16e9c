#pragma once
// The run's buff types and their built-in texts and percentages. Types 1 to 3 can be taken
// again and again, 4 to 13 once, and the weapons 14 to 18 up to level 5.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace game {

enum class BuffType : int32_t {
  atk = 1,
  atkSpeed = 2,
  criticalRate = 3,
  hpRecovery = 4,
  hpDrain = 5,
  shield = 6,
  recoverMoonson = 7,
  reborn = 8,
  doubleHit = 9,
  secondaryWeaponDamage = 10,
  secondaryWeaponDuration = 11,
  secondayWeaponCoolingReduce = 12,
  secondayWeaponNumAdd = 13,
  shadowReplication = 14,
  dart = 15,
  fireBall = 16,
  lightning = 17,
  laser = 18,
};
constexpr int32_t kBuffTypeCount = 18;
constexpr int32_t kWeaponMaxLevel = 5;

// The enumeration's own name of a type ("atk", "shadowReplication"); "" outside 1 to 18.
const char* BuffTypeName(BuffType type);
// The type named so; none for any other text.
std::optional<BuffType> BuffTypeByName(const std::string& name);
// The type of a number from outside (a command's argument): none outside 1 to 18.
std::optional<BuffType> BuffTypeFromNumber(int32_t number);

struct BuffConfig {
  static constexpr float atkPer = 0.5f;
  static constexpr float atkSpeedPer = 0.5f;
  static constexpr float criticalRatePer = 0.4f;
  static constexpr float curePer = 0.5f;
  static constexpr float hpDrainPer = 0.03f;
  static constexpr float moonsonCurePer = 0.03f;
  static constexpr float rebornCurePer = 0.3f;
  static constexpr float doubleHitAddDamagePer = 0.001f;
  // Text ids (game/common/text_table.h), by type - 1.
  static const std::array<const char*, kBuffTypeCount> buffTitle;
  // Text ids by type - 1: one text for types 1 to 13, one per level for the weapons (the rest empty).
  static const std::array<std::array<const char*, kWeaponMaxLevel>, kBuffTypeCount> buffDetail;
};

}  // namespace game
