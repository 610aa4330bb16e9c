/*
 * Draws integers and floats from one shared Mersenne Twister, so repeating a seed repeats the
 * results only if the calls also come in the same order.
 */
#include "engine/core/random.h"

namespace engine {
namespace {
uint64_t gSeed = 1;
}

std::mt19937& Random::Gen() {
  static std::mt19937 gen(1);
  return gen;
}
std::mt19937& Random::Engine() { return Gen(); }

void Random::Seed(uint64_t seed) {
  gSeed = seed;
  // Splits the seed because seed_seq keeps just 32 bits of each value.
  std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
  Gen().seed(seq);
}
uint64_t Random::CurrentSeed() { return gSeed; }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both ends, hence the - 1: Range(0, 3) gives 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Gen());
}

float Random::Value() {
  // Both ends reachable: divide by the largest value the generator can give.
  return static_cast<float>(static_cast<double>(Gen()()) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
