// The trigger pass's sort of interval starts: the radix path for large lists must give exactly
// the order std::sort gives (by x, ties by index), whatever the values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <vector>

#include "engine/physics/physics_internal.h"

namespace {

using Starts = std::vector<std::pair<float, int>>;

Starts Fill(const std::vector<float>& xs) {
  Starts out;
  for (size_t i = 0; i < xs.size(); ++i) out.push_back({xs[i], static_cast<int>(i)});
  return out;
}

TEST(TriggerSortTest, SortsAsStdSortOnSmallAndLargeLists) {
  std::mt19937 rng(11);
  struct Case {
    const char* name;
    size_t n;
    std::function<float()> draw;
  };
  std::uniform_real_distribution<float> wide(-1e6f, 1e6f);
  std::uniform_real_distribution<float> arena(-5.0f, 65.0f);
  std::uniform_int_distribution<int> few(-3, 3);
  const Case cases[] = {
      {"small, arena", 100, [&] { return arena(rng); }},
      {"at the radix threshold", 256, [&] { return arena(rng); }},
      {"bullets in an arena", 10000, [&] { return arena(rng); }},
      {"wide range, both signs", 5000, [&] { return wide(rng); }},
      {"many ties, zeros of both signs", 3000,
       [&] {
         const int k = few(rng);
         return k == 0 ? -0.0f : k == 1 ? 0.0f : static_cast<float>(k) * 0.5f;
       }},
      {"extremes", 600,
       [&] {
         const float v[] = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 1.0f};
         return v[static_cast<size_t>(rng() % 7)];
       }},
  };
  Starts scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> xs(c.n);
    for (float& x : xs) x = c.draw();
    Starts mine = Fill(xs), expected = Fill(xs);
    std::sort(expected.begin(), expected.end());
    engine::SortByStart(mine, scratch);
    ASSERT_EQ(mine.size(), expected.size());
    for (size_t i = 0; i < mine.size(); ++i) {
      ASSERT_EQ(mine[i].second, expected[i].second) << "at " << i;
      ASSERT_EQ(std::signbit(mine[i].first), std::signbit(expected[i].first)) << "at " << i;
    }
  }
}

}  // namespace
