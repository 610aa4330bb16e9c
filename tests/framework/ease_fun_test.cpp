/*
 * Checks the easing functions against hand-worked values, for jumps between neighbouring samples,
 * for overshoot and for exact end values. The first two tests walk one table of curves, so a curve
 * added there gets both checks; the others call single functions directly. Each call passes time,
 * start value, change and duration, in that order.
 */
#include "framework/ease_fun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using pexa::EaseFun;

namespace {
using Fn = double (*)(double, double, double, double);
// The expected values are fractions of the change, so one row serves whatever start, change and
// duration a test picks.
struct Curve {
  const char* name;
  Fn fn;
  double atStart, atHalf, atEnd;  // on the unit curve: (value - b) / c
};

// Values worked out by hand from the curves' definitions.
const std::vector<Curve>& Curves() {
  // At the half, an In curve and its Out partner add up to 1, as in 0.25 + 0.75 for quad. The expo
  // pair is the exception: expoIn carries an offset of -0.001, which also makes it end at 0.999.
  // backIn and elasticIn are negative at the half, about -0.088 and -0.016.
  static const std::vector<Curve> curves = {
      {"linearNone", EaseFun::linearNone, 0, 0.5, 1},
      {"linearIn", EaseFun::linearIn, 0, 0.5, 1},
      {"linearOut", EaseFun::linearOut, 0, 0.5, 1},
      {"linearInOut", EaseFun::linearInOut, 0, 0.5, 1},
      {"quadIn", EaseFun::quadIn, 0, 0.25, 1},
      {"quadOut", EaseFun::quadOut, 0, 0.75, 1},
      {"quadInOut", EaseFun::quadInOut, 0, 0.5, 1},
      {"cubicIn", EaseFun::cubicIn, 0, 0.125, 1},
      {"cubicOut", EaseFun::cubicOut, 0, 0.875, 1},
      {"cubicInOut", EaseFun::cubicInOut, 0, 0.5, 1},
      {"quartIn", EaseFun::quartIn, 0, 0.0625, 1},
      {"quartOut", EaseFun::quartOut, 0, 0.9375, 1},
      {"quartInOut", EaseFun::quartInOut, 0, 0.5, 1},
      {"quintIn", EaseFun::quintIn, 0, 0.03125, 1},
      {"quintOut", EaseFun::quintOut, 0, 0.96875, 1},
      {"quintInOut", EaseFun::quintInOut, 0, 0.5, 1},
      {"strongIn", EaseFun::strongIn, 0, 0.03125, 1},
      {"strongOut", EaseFun::strongOut, 0, 0.96875, 1},
      {"strongInOut", EaseFun::strongInOut, 0, 0.5, 1},
      {"sineIn", EaseFun::sineIn, 0, 1 - std::sqrt(0.5), 1},
      {"sineOut", EaseFun::sineOut, 0, std::sqrt(0.5), 1},
      {"sineInOut", EaseFun::sineInOut, 0, 0.5, 1},
      {"expoIn", EaseFun::expoIn, 0, 1.0 / 32 - 0.001, 0.999},
      {"expoOut", EaseFun::expoOut, 0, 1 - 1.0 / 32, 1},
      {"expoInOut", EaseFun::expoInOut, 0, 0.5, 1},
      {"circIn", EaseFun::circIn, 0, 1 - std::sqrt(0.75), 1},
      {"circOut", EaseFun::circOut, 0, std::sqrt(0.75), 1},
      {"circInOut", EaseFun::circInOut, 0, 0.5, 1},
      {"backIn", EaseFun::backIn, 0, 0.25 * (2.70158 * 0.5 - 1.70158), 1},
      {"backOut", EaseFun::backOut, 0, 1 + 0.25 * (1.70158 - 2.70158 * 0.5), 1},
      {"backInOut", EaseFun::backInOut, 0, 0.5, 1},
      {"elasticIn", EaseFun::elasticIn, 0, -1.0 / 64, 1},
      {"elasticOut", EaseFun::elasticOut, 0, 1 + 1.0 / 64, 1},
      {"elasticInOut", EaseFun::elasticInOut, 0, 0.5, 1},
      {"bounceIn", EaseFun::bounceIn, 0, 0.234375, 1},
      {"bounceOut", EaseFun::bounceOut, 0, 0.765625, 1},
      {"bounceInOut", EaseFun::bounceInOut, 0, 0.5, 1},
  };
  return curves;
}

// Three different values, none of them 0 or 1, so swapped or ignored arguments change the result.
// They are doubles, which keeps divisions such as kD / 2 from truncating.
constexpr double kB = 2, kC = 3, kD = 4;  // start, change and duration off the unit curve
}  // namespace

TEST(EaseFun, StartHalfAndEndOfEveryCurve) {
  for (const Curve& c : Curves()) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(c.fn(0, kB, kC, kD), kB + kC * c.atStart, 1e-9);
    // For quadIn this is 2 + 3 * 0.25 = 2.75.
    EXPECT_NEAR(c.fn(kD / 2, kB, kC, kD), kB + kC * c.atHalf, 1e-9);
    EXPECT_NEAR(c.fn(kD, kB, kC, kD), kB + kC * c.atEnd, 1e-9);
  }
}

// A wrong constant in a piece of a curve shows as a jump where the pieces meet.
TEST(EaseFun, EveryCurveIsContinuous) {
  constexpr int kSteps = 10000;
  for (const Curve& c : Curves()) {
    SCOPED_TRACE(c.name);
    double prev = c.fn(kD / kSteps, kB, kC, kD);  // expoIn's own jump at t = 0 is by design
    double worst = 0;
    for (int i = 2; i <= kSteps; ++i) {
      double v = c.fn(kD * i / kSteps, kB, kC, kD);
      // Must come before the maximum: std::max keeps its first argument when the second is NaN, so
      // a NaN would otherwise go unnoticed.
      ASSERT_TRUE(std::isfinite(v));
      worst = std::max(worst, std::abs(v - prev));
      prev = v;
    }
    // In values the limit is 0.06, while the steepest circ step is about 0.014 * 3 = 0.042.
    EXPECT_LT(worst, 0.02 * kC);  // circ meets its ends vertically: sqrt(2 / kSteps) = 0.014
  }
}

TEST(EaseFun, BackInDipsBelowTheStartBeforeRising) {
  double lowest = kB;
  for (int i = 0; i <= 100; ++i) lowest = std::min(lowest, EaseFun::backIn(kD * i / 100, kB, kC, kD));
  // The lowest point of the curve is about a tenth of the change below the start, near 1.7; the
  // test asks for less than 1.85.
  EXPECT_LT(lowest, kB - 0.05 * kC);
  EXPECT_DOUBLE_EQ(EaseFun::backIn(kD, kB, kC, kD), kB + kC);
}

TEST(EaseFun, ElasticOutOvershootsAndSettles) {
  double highest = 0;
  for (int i = 0; i <= 100; ++i) highest = std::max(highest, EaseFun::elasticOut(kD * i / 100, kB, kC, kD));
  // The peak must pass 2 + 3.3 = 5.3, although the target is 5.
  EXPECT_GT(highest, kB + kC * 1.1);
  // The swings die out: the last tenth stays within 1 % of the target.
  for (int i = 90; i <= 100; ++i) EXPECT_NEAR(EaseFun::elasticOut(kD * i / 100, kB, kC, kD), kB + kC, 0.01 * kC);
  // Compared exactly, since a decaying power of two alone would leave a small remainder at the
  // end.
  EXPECT_EQ(EaseFun::elasticOut(kD, kB, kC, kD), kB + kC);
}

TEST(EaseFun, ExactEndsOfExpoAndElastic) {
  // At t = 0 the result is exactly 2, but the formula's limit there is 2 + 3 * (1/1024 - 0.001),
  // about 1.99993. The ends therefore need exact comparison, which a loose tolerance would blur.
  EXPECT_EQ(EaseFun::expoIn(0, kB, kC, kD), kB);
  EXPECT_EQ(EaseFun::expoOut(kD, kB, kC, kD), kB + kC);
  EXPECT_EQ(EaseFun::expoInOut(0, kB, kC, kD), kB);
  EXPECT_EQ(EaseFun::expoInOut(kD, kB, kC, kD), kB + kC);
  EXPECT_EQ(EaseFun::elasticIn(0, kB, kC, kD), kB);
  EXPECT_EQ(EaseFun::elasticIn(kD, kB, kC, kD), kB + kC);
  EXPECT_EQ(EaseFun::elasticOut(0, kB, kC, kD), kB);
  // Just after the start expoIn is already near b - 0.001 c, not at b.
  EXPECT_NEAR(EaseFun::expoIn(1e-9, kB, kC, kD), kB + kC * (std::pow(2.0, -10) - 0.001), 1e-9);
  EXPECT_DOUBLE_EQ(EaseFun::HALF_PI * 4, EaseFun::PI2);
}
