// Sine and cosine in extended precision straight from the x87 unit.
//
// On x86 the C library's sinl and cosl are these same two instructions behind
// a call that, on 64-bit Windows, passes the long double through memory both
// ways; a press needs a thousand of them, so the call is worth saving. Away
// from x86, or outside the range the instructions take (|x| < 2^63), the
// library computes them. Like sinl on Windows, the instructions reduce by a
// 66-bit π, so far from zero they drift from the true value; the curve keeps
// to |x| <= 4π.
#pragma once

#include <cmath>

namespace plot {

inline constexpr long double kX87TrigLimit = 9223372036854775808.0L;  // 2^63

inline long double SinExtended(long double x) {
#if defined(__i386__) || defined(__x86_64__)
  if (std::fabs(x) < kX87TrigLimit) {
    long double result;
    asm("fsin" : "=t"(result) : "0"(x));
    return result;
  }
#endif
  return std::sin(x);
}

inline long double CosExtended(long double x) {
#if defined(__i386__) || defined(__x86_64__)
  if (std::fabs(x) < kX87TrigLimit) {
    long double result;
    asm("fcos" : "=t"(result) : "0"(x));
    return result;
  }
#endif
  return std::cos(x);
}

}  // namespace plot
