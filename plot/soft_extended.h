// The x87 unit's extended precision (64-bit significand, rounding to nearest
// even) carried out in integers, for targets without that unit. Integer
// arithmetic gives the same bits on every target, so a value computed here
// natively is the value a WebAssembly build computes.
//
// Finite values only, and no subnormals: the curve's numbers stay far from
// both ends of the exponent range.
#pragma once

#include <cstdint>

namespace plot::soft {

using U128 = unsigned __int128;

struct Extended {
  bool negative = false;
  int exponent = 0;               // value = significand · 2^(exponent − 63)
  std::uint64_t significand = 0;  // top bit set, or 0 for zero
};

Extended FromInt(std::int64_t v);
Extended FromDouble(double v);
double ToDouble(Extended v);        // rounded to nearest even
std::int64_t Truncate(Extended v);  // toward zero; |v| < 2^63

Extended Multiply(Extended a, Extended b);
Extended Divide(Extended a, Extended b);
Extended Add(Extended a, Extended b);
inline Extended operator-(Extended a) {
  a.negative = !a.negative;
  return a;
}
// Exact, as on the x87 unit, away from the exponent range's ends.
inline Extended Halve(Extended a) {
  if (a.significand != 0)
    --a.exponent;
  return a;
}
inline Extended Subtract(Extended a, Extended b) {
  return Add(a, -b);
}

int LeadingZeros(U128 m);

// The nearest Extended to the exact value (-1)^negative · m · 2^(e − 127),
// increased by a little when sticky says m dropped nonzero bits below.
Extended Round(bool negative, int e, U128 m, bool sticky);

}  // namespace plot::soft
