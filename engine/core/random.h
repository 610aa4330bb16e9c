#pragma once
// The random source. Integers are uniform with the upper bound excluded, floats uniform
// with both bounds included. Seeded once per game; tests set the seed.
#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  static void Seed(uint64_t seed);
  static uint64_t CurrentSeed();
  static int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1], both ends possible
  static std::mt19937& Engine();

 private:
  static std::mt19937& Gen();
};

}  // namespace engine
