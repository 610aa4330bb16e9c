// The trigger pass's sorts: of interval starts, and of the pairs it found (the order events go
// out in). The radix paths for large lists must give exactly the order std::sort gives,
// whatever the values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "engine/physics/physics_internal.h"

namespace {

using Starts = std::vector<std::pair<float, int>>;

// The second member is the value's place in the input, which makes each entry unique and later
// shows where it ended up.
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
         // Zeros of both signs compare equal, so std::sort orders them by index. A sort on the raw
         // bits alone would separate them and fail here.
         const int k = few(rng);
         return k == 0 ? -0.0f : k == 1 ? 0.0f : static_cast<float>(k) * 0.5f;
       }},
      {"extremes", 600,
       [&] {
         // Seven values over 600 draws also give many ties. NaN is left out because std::sort
         // needs a consistent ordering, which NaN breaks.
         const float v[] = {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(), 1.0f};
         return v[static_cast<size_t>(rng() % 7)];
       }},
  };
  // Kept across the cases, whose sizes rise and fall, so a large list's leftovers are present when
  // a smaller one is sorted.
  Starts scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<float> xs(c.n);
    for (float& x : xs) x = c.draw();
    Starts mine = Fill(xs), expected = Fill(xs);
    // Compares the float first and then the index. As no index repeats, there is exactly one right
    // order to compare with.
    std::sort(expected.begin(), expected.end());
    engine::SortByStart(mine, scratch);
    ASSERT_EQ(mine.size(), expected.size());
    for (size_t i = 0; i < mine.size(); ++i) {
      ASSERT_EQ(mine[i].second, expected[i].second) << "at " << i;
      // Equality would accept -0.0 for 0.0, so the sign is checked by itself to show that the
      // value came through unchanged.
      ASSERT_EQ(std::signbit(mine[i].first), std::signbit(expected[i].first)) << "at " << i;
    }
  }
}

TEST(TriggerSortTest, FoundPairsSortByKeysAsStdSort) {
  std::mt19937_64 rng(3);
  struct Case {
    const char* name;
    size_t n;
    std::function<std::pair<uint64_t, uint64_t>()> draw;  // keyA < keyB
  };
  auto between = [&](uint64_t lo, uint64_t hi) { return std::uniform_int_distribution<uint64_t>(lo, hi)(rng); };
  // Puts the smaller key first. Equal draws pass through and are dropped in the filling loop
  // below.
  auto ordered = [](uint64_t a, uint64_t b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); };
  const Case cases[] = {
      {"small", 50, [&] { return ordered(between(1, 300), between(301, 600)); }},
      {"at the radix threshold", 256, [&] { return ordered(between(1, 60), between(61, 5000)); }},
      {"forty targets, a crowd of bullets", 8000, [&] { return std::make_pair(between(200, 240), between(300, 60000)); }},
      {"one target", 3000, [&] { return std::make_pair(uint64_t{7}, between(8, 1u << 20)); }},
      {"targets and bullets over three bytes each, targets shared", 6000,
       [&] { return std::make_pair(between(1, 300) * 3001, between(1u << 20, (1u << 24) - 1)); }},
      {"serials apart in every byte", 4000,
       [&] { return ordered(between(1, ~uint64_t{0} - 1), between(1, ~uint64_t{0} - 1)); }},
      {"high bytes only", 2000,
       [&] { return ordered(between(1, 200) << 56, (between(1, 200) << 56) | 1); }},
  };
  std::vector<engine::FoundPair> scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Repeated key pairs are refused because std::sort is not stable: equal keys could end up in
    // either order and the check on ia would mean nothing.
    std::set<std::pair<uint64_t, uint64_t>> seen;
    std::vector<engine::FoundPair> mine;
    // Ends because each case can draw more distinct pairs than it asks for; the high-byte case has
    // about 200 * 200 / 2 for its 2000.
    while (mine.size() < c.n) {
      const auto [a, b] = c.draw();
      if (a == b || !seen.insert({a, b}).second) continue;
      // Numbering the entries gives each its own ia, so the last check can tell whether an entry
      // moved as a whole.
      const auto at = static_cast<uint32_t>(mine.size());
      mine.push_back({a, b, at, at + 1});
    }
    std::vector<engine::FoundPair> expected = mine;
    std::sort(expected.begin(), expected.end(), [](const engine::FoundPair& x, const engine::FoundPair& y) {
      return x.keyA != y.keyA ? x.keyA < y.keyA : x.keyB < y.keyB;
    });
    engine::SortFoundPairs(mine, scratch);
    ASSERT_EQ(mine.size(), expected.size());
    for (size_t i = 0; i < mine.size(); ++i) {
      ASSERT_EQ(mine[i].keyA, expected[i].keyA) << "at " << i;
      ASSERT_EQ(mine[i].keyB, expected[i].keyB) << "at " << i;
      ASSERT_EQ(mine[i].ia, expected[i].ia) << "places travel with their keys, at " << i;
    }
  }
}

}  // namespace
