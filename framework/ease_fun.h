/*
 * Offers a family of static functions with one shared signature, so that any of them can be passed
 * around as an EaseFunction value. Apart from the linear forms, In leaves most of the change to
 * the end, Out makes most of it early, and InOut joins an in half to an out half at the middle.
 * Callers keep t between 0 and d and d above 0.
 */
#pragma once
// Penner's easing equations as pure functions of (t, b, c, d): t the elapsed time, b the
// start, c the change and d the duration, in any one time unit.
#include <functional>

namespace pexa {

using EaseFunction = std::function<double(double t, double b, double c, double d)>;

class EaseFun {
 public:
  static constexpr double HALF_PI = 1.5707963267948966;
  // A full turn in radians; the elastic curves use it to turn a part of their period into an
  // angle.
  static constexpr double PI2 = 6.283185307179586;

  // The four linear forms return the same value for the same arguments.
  static double linearNone(double t, double b, double c, double d);
  static double linearIn(double t, double b, double c, double d);
  static double linearInOut(double t, double b, double c, double d);
  static double linearOut(double t, double b, double c, double d);

  // Half way, quadIn has covered 0.25 of c, quadOut 0.75 and quadInOut 0.5. Higher powers bend
  // more: cubicIn is at 0.125 and quintIn at 0.03125.
  static double quadIn(double t, double b, double c, double d);
  static double quadOut(double t, double b, double c, double d);
  static double quadInOut(double t, double b, double c, double d);

  static double cubicIn(double t, double b, double c, double d);
  static double cubicOut(double t, double b, double c, double d);
  static double cubicInOut(double t, double b, double c, double d);

  static double quartIn(double t, double b, double c, double d);
  static double quartOut(double t, double b, double c, double d);
  static double quartInOut(double t, double b, double c, double d);

  static double quintIn(double t, double b, double c, double d);
  static double quintOut(double t, double b, double c, double d);
  static double quintInOut(double t, double b, double c, double d);

  // The same curves as quint.
  static double strongIn(double t, double b, double c, double d);
  static double strongOut(double t, double b, double c, double d);
  static double strongInOut(double t, double b, double c, double d);

  static double sineIn(double t, double b, double c, double d);
  static double sineOut(double t, double b, double c, double d);
  static double sineInOut(double t, double b, double c, double d);

  static double expoIn(double t, double b, double c, double d);
  static double expoOut(double t, double b, double c, double d);
  // Returns exactly b at t = 0 and b + c at t = d, by comparing t directly.
  static double expoInOut(double t, double b, double c, double d);

  static double circIn(double t, double b, double c, double d);
  static double circOut(double t, double b, double c, double d);
  static double circInOut(double t, double b, double c, double d);

  // Overshoot 1.70158 (in, out) and 1.70158 * 1.525 (in-out).
  static double backIn(double t, double b, double c, double d);
  // Runs past the target before settling: half way it is at about 1.088 of c, so the receiver must
  // accept values beyond b + c.
  static double backOut(double t, double b, double c, double d);
  static double backInOut(double t, double b, double c, double d);

  // Amplitude c, period 0.3 d (in, out) or 0.45 d (in-out).
  static double elasticIn(double t, double b, double c, double d);
  // Swings to both sides of b + c before it comes to rest there.
  static double elasticOut(double t, double b, double c, double d);
  static double elasticInOut(double t, double b, double c, double d);

  static double bounceIn(double t, double b, double c, double d);
  // Touches b + c three times before the end, at 1 / 2.75, 2 / 2.75 and 2.5 / 2.75 of d, without
  // passing it.
  static double bounceOut(double t, double b, double c, double d);
  static double bounceInOut(double t, double b, double c, double d);
};

}  // namespace pexa
