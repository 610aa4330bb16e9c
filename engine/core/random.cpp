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

// An integer in [min, max) from the generator by Lemire's nearly divisionless method, written out
// as GCC's std::uniform_int_distribution does it for a 32-bit generator: the standard leaves the
// method to each C++ library, and the same seed must give the same game with any of them (the web
// build's library maps differently).
int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  uint64_t product = static_cast<uint64_t>(static_cast<uint32_t>(Gen()())) * range;
  uint32_t low = static_cast<uint32_t>(product);
  if (low < range) {
    const uint32_t threshold = (0u - range) % range;
    while (low < threshold) {
      product = static_cast<uint64_t>(static_cast<uint32_t>(Gen()())) * range;
      low = static_cast<uint32_t>(product);
    }
  }
  return static_cast<int>(minInclusive + static_cast<int64_t>(product >> 32));
}

float Random::Value() {
  // Both ends reachable: divide by the largest value the generator can give.
  return static_cast<float>(static_cast<double>(Gen()()) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace engine
