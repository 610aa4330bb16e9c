/*
 * Evaluates easing curves, most of them by turning t into a share of d, shaping that share and
 * scaling it by c from b. The in-out forms of the power, circ and back curves divide by d / 2, so
 * the share runs from 0 to 2 and splits at 1 into two half curves that meet at b + c / 2. Several
 * out forms shift the share by -1, so it climbs from -1 to 0 and the power term vanishes at the
 * end. t is not clamped to 0..d, and d must not be 0.
 */
#include "framework/ease_fun.h"

#include <algorithm>
#include <cmath>

namespace pexa {
namespace {
constexpr double kPi = 3.141592653589793;
constexpr double kBack = 1.70158;
constexpr double kBackInOut = 2.5949095;  // kBack * 1.525
// Rounding can push the radicand of the circ curves a hair below zero at the ends.
double SafeSqrt(double v) { return std::sqrt(std::max(0.0, v)); }
}  // namespace

double EaseFun::linearNone(double t, double b, double c, double d) { return t * c / d + b; }
double EaseFun::linearIn(double t, double b, double c, double d) { return linearNone(t, b, c, d); }
double EaseFun::linearInOut(double t, double b, double c, double d) { return linearNone(t, b, c, d); }
double EaseFun::linearOut(double t, double b, double c, double d) { return linearNone(t, b, c, d); }

double EaseFun::quadIn(double t, double b, double c, double d) {
  t /= d;
  return c * t * t + b;
}
double EaseFun::quadOut(double t, double b, double c, double d) {
  t /= d;
  // Half way, the share 0.5 gives 0.5 * 1.5 = 0.75 of c.
  return -c * t * (t - 2) + b;
}
double EaseFun::quadInOut(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t + b;
  t -= 1;
  return -c / 2 * (t * (t - 2) - 1) + b;
}

double EaseFun::cubicIn(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * t + b;
}
double EaseFun::cubicOut(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * (t * t * t + 1) + b;
}
double EaseFun::cubicInOut(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t + b;
  // The share now runs from -1 to 0, so the factor goes from (-1 + 2) / 2 = 0.5 to (0 + 2) / 2 =
  // 1.
  t -= 2;
  return c / 2 * (t * t * t + 2) + b;
}

double EaseFun::quartIn(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * t * t + b;
}
double EaseFun::quartOut(double t, double b, double c, double d) {
  t = t / d - 1;
  // An even power loses the sign of t, hence the negated form: 1 - 1 = 0 at the start and 1 - 0 =
  // 1 at the end. The odd powers use t^n + 1 instead.
  return -c * (t * t * t * t - 1) + b;
}
double EaseFun::quartInOut(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t + b;
  t -= 2;
  return -c / 2 * (t * t * t * t - 2) + b;
}

double EaseFun::quintIn(double t, double b, double c, double d) {
  t /= d;
  return c * t * t * t * t * t + b;
}
double EaseFun::quintOut(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * (t * t * t * t * t + 1) + b;
}
double EaseFun::quintInOut(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * t * t * t * t * t + b;
  t -= 2;
  return c / 2 * (t * t * t * t * t + 2) + b;
}

double EaseFun::strongIn(double t, double b, double c, double d) { return quintIn(t, b, c, d); }
double EaseFun::strongOut(double t, double b, double c, double d) { return quintOut(t, b, c, d); }
double EaseFun::strongInOut(double t, double b, double c, double d) { return quintInOut(t, b, c, d); }

// One minus a quarter cosine wave: half way it has covered 1 - 0.707 = 0.293 of c.
double EaseFun::sineIn(double t, double b, double c, double d) { return -c * std::cos(t / d * HALF_PI) + c + b; }
double EaseFun::sineOut(double t, double b, double c, double d) { return c * std::sin(t / d * HALF_PI) + b; }
double EaseFun::sineInOut(double t, double b, double c, double d) {
  return -c / 2 * (std::cos(kPi * t / d) - 1) + b;
}

double EaseFun::expoIn(double t, double b, double c, double d) {
  if (t == 0) return b;
  // The power starts at 2^-10, about 0.001, so taking off c * 0.001 lets the curve set out close
  // to b. At t = d the result is b + 0.999 c.
  return c * std::pow(2.0, 10 * (t / d - 1)) + b - c * 0.001;
}
double EaseFun::expoOut(double t, double b, double c, double d) {
  // The formula alone would stop at 1 - 2^-10, about 0.999 of c, so the end is returned exactly.
  if (t == d) return b + c;
  return c * (1 - std::pow(2.0, -10 * t / d)) + b;
}
double EaseFun::expoInOut(double t, double b, double c, double d) {
  if (t == 0) return b;
  if (t == d) return b + c;
  t /= d / 2;
  if (t < 1) return c / 2 * std::pow(2.0, 10 * (t - 1)) + b;
  t -= 1;
  return c / 2 * (2 - std::pow(2.0, -10 * t)) + b;
}

double EaseFun::circIn(double t, double b, double c, double d) {
  t /= d;
  // A quarter circle: the share 0.6 gives 1 - sqrt(1 - 0.36) = 0.2 of c.
  return -c * (SafeSqrt(1 - t * t) - 1) + b;
}
double EaseFun::circOut(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * SafeSqrt(1 - t * t) + b;
}
double EaseFun::circInOut(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return -c / 2 * (SafeSqrt(1 - t * t) - 1) + b;
  t -= 2;
  return c / 2 * (SafeSqrt(1 - t * t) + 1) + b;
}

double EaseFun::backIn(double t, double b, double c, double d) {
  t /= d;
  // The bracket is negative until the share passes 1.70158 / 2.70158, about 0.63, so the curve
  // first backs away from the target. Half way it stands at about -0.088 of c.
  return c * t * t * ((kBack + 1) * t - kBack) + b;
}
double EaseFun::backOut(double t, double b, double c, double d) {
  t = t / d - 1;
  return c * (t * t * ((kBack + 1) * t + kBack) + 1) + b;
}
double EaseFun::backInOut(double t, double b, double c, double d) {
  t /= d / 2;
  if (t < 1) return c / 2 * (t * t * ((kBackInOut + 1) * t - kBackInOut)) + b;
  t -= 2;
  return c / 2 * (t * t * ((kBackInOut + 1) * t + kBackInOut) + 2) + b;
}

double EaseFun::elasticIn(double t, double b, double c, double d) {
  if (t == 0) return b;
  t /= d;
  if (t == 1) return b + c;
  // s is a quarter of the period p. It sets the sine to -1 at the end of the curve, where the
  // negated product is therefore exactly c.
  double p = d * 0.3, s = p / 4;
  t -= 1;
  return -(c * std::pow(2.0, 10 * t) * std::sin((t * d - s) * PI2 / p)) + b;
}
double EaseFun::elasticOut(double t, double b, double c, double d) {
  if (t == 0) return b;
  t /= d;
  if (t == 1) return b + c;
  double p = d * 0.3, s = p / 4;
  // At t = 0 the sine is -1, so the sum starts at -c + c + b = b; the swings around b + c then
  // shrink as the power falls.
  return c * std::pow(2.0, -10 * t) * std::sin((t * d - s) * PI2 / p) + c + b;
}
double EaseFun::elasticInOut(double t, double b, double c, double d) {
  if (t == 0) return b;
  t /= d / 2;
  // The share was divided by d / 2, so the end is at 2 here, not at 1.
  if (t == 2) return b + c;
  double p = d * 0.45, s = p / 4;
  t -= 1;
  if (t < 0) return -0.5 * (c * std::pow(2.0, 10 * t) * std::sin((t * d - s) * PI2 / p)) + b;
  return c * std::pow(2.0, -10 * t) * std::sin((t * d - s) * PI2 / p) * 0.5 + c + b;
}

// Four parabolas with the same factor, 7.5625 = 2.75 * 2.75, so the first reaches c at the share 1
// / 2.75. Each later arc is centred on its own interval and lifted to touch c at the edges: the
// second spans 0.5 / 2.75 either side, giving 0.25 + 0.75 = 1.
double EaseFun::bounceOut(double t, double b, double c, double d) {
  t /= d;
  if (t < 1 / 2.75) return c * (7.5625 * t * t) + b;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return c * (7.5625 * t * t + 0.75) + b;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return c * (7.5625 * t * t + 0.9375) + b;
  }
  t -= 2.625 / 2.75;
  return c * (7.5625 * t * t + 0.984375) + b;
}
// bounceOut run backwards in time and turned upside down. It is called with start 0, and b is
// added once at the end.
double EaseFun::bounceIn(double t, double b, double c, double d) { return c - bounceOut(d - t, 0, c, d) + b; }
double EaseFun::bounceInOut(double t, double b, double c, double d) {
  // Each half runs a full curve in half the time and at half the height; the second is raised by c
  // / 2 to join the first.
  if (t < d / 2) return bounceIn(t * 2, 0, c, d) * 0.5 + b;
  return bounceOut(t * 2 - d, 0, c, d) * 0.5 + c * 0.5 + b;
}

}  // namespace pexa
