/*
 * Checks the shortening of large numbers for display and the conversion between a velocity and the
 * distance moved per step.
 */
#include "game/common/util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using game::PhysicsUtil;
using game::Util;

TEST(Util, ConvertNumStrShortensByRange) {
  struct Case {
    float num;
    const char* text;
  };
  // Below 10000 the number is printed as it is. From there on it is cut to whole units, not
  // rounded, so 999999 gives 999k. The largest unit is t, hence 1000t.
  const std::vector<Case> cases = {
      {0, "0"},
      {7, "7"},
      {12.5f, "12.5"},
      {9999, "9999"},
      {-250, "-250"},
      {10000, "10k"},
      {12345, "12k"},
      {999999, "999k"},
      {1e6f, "1m"},
      {2.5e6f, "2m"},
      {999999936, "999m"},  // the float just below 1e9
      {1e9f, "1b"},
      {2.5e9f, "2b"},
      {1e12f, "1t"},
      {3.75e13f, "37t"},
      {1e15f, "1000t"},
  };
  for (const Case& c : cases) EXPECT_EQ(Util::ConvertNumStr(c.num), c.text) << c.num;
}

TEST(PhysicsUtil, StepDistanceAndVelocityAreInverse) {
  EXPECT_FLOAT_EQ(PhysicsUtil::rigRatio, 50.35247f);
  EXPECT_FLOAT_EQ(PhysicsUtil::GetTranslateValue(50.35247f), 1.0f);
  EXPECT_FLOAT_EQ(PhysicsUtil::GetTranslateValue(50), 50 / 50.35247f);
  EXPECT_FLOAT_EQ(PhysicsUtil::GetVelocityValue(PhysicsUtil::GetTranslateValue(37)), 37.0f);
}
