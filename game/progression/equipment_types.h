#pragma once
// Equipment slot types and qualities. The numbers appear inside item ids and index the six
// worn slots and six scroll counters.
#include <cstdint>

namespace game {

enum class EquipmentType : int32_t { weapon = 0, ring = 1, clothes = 2, necklace = 3, trousers = 4, shoes = 5 };

enum class EquipmentQuality : int32_t { normal = 0, excellent = 1, rare = 2, epic = 3, legend = 4, myth = 5 };

constexpr int kEquipmentTypeCount = 6;
constexpr int kEquipmentQualityCount = 6;

}  // namespace game
