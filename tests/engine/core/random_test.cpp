// The same seed gives the same game whatever C++ library the build uses: the integer mapping is
// our own, not the library's std::uniform_int_distribution (whose method each library chooses;
// the web build's maps differently from the desktop's).
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/random.h"

namespace {

TEST(RandomTest, IntegersFromASeedAreTheSameInEveryBuild) {
  const struct {
    int lo, hi;
    std::vector<int> first;
  } cases[] = {
      {0, 3, {0, 0, 0, 2, 2, 0, 0, 0}},
      {-5, 5, {-3, -2, -4, 3, 3, -5, -5, -2}},
      {1, 101, {24, 31, 17, 89, 89, 2, 9, 33}},
      {0, 65537, {15608, 20017, 10962, 57895, 58272, 832, 5762, 21486}},
      {-2147483647 - 1, 2147483647,
       {-1124560397, -835616245, -1429030905, 1646676636, 1671386652, -2092952439, -1769866496, -739380926}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.lo) + ".." + std::to_string(c.hi));
    engine::Random::Seed(7);
    std::vector<int> got;
    for (size_t i = 0; i < c.first.size(); ++i) got.push_back(engine::Random::Range(c.lo, c.hi));
    EXPECT_EQ(got, c.first);
  }
}

#ifdef __GLIBCXX__
// On the desktop's library the mapping is the one std::uniform_int_distribution used before,
// so recorded runs and seeded tests play as they did.
TEST(RandomTest, IntegersMatchTheDesktopLibrarysDistribution) {
  const int ranges[][2] = {{0, 1}, {0, 2}, {0, 7}, {-5, 5}, {1, 101}, {0, 65537}, {3, 1000003}, {-100, -1},
                           {-2147483647 - 1, 2147483647}};
  for (uint64_t seed : {1ull, 12345ull, 1767225600000ull}) {
    for (const auto& r : ranges) {
      SCOPED_TRACE(std::to_string(seed) + ": " + std::to_string(r[0]) + ".." + std::to_string(r[1]));
      engine::Random::Seed(seed);
      std::mt19937 g;
      std::seed_seq seq{static_cast<uint32_t>(seed), static_cast<uint32_t>(seed >> 32)};
      g.seed(seq);
      std::uniform_int_distribution<int> d(r[0], r[1] - 1);
      int differ = 0;
      for (int i = 0; i < 5000; ++i) differ += engine::Random::Range(r[0], r[1]) != d(g);
      EXPECT_EQ(differ, 0);
    }
  }
}
#endif

}  // namespace
