// A quick estimate of the curve's y in plain double arithmetic, with a bound
// on how far it can be from the exact value (curve_row.h's portable::CurveY).
//
// The bound covers, with room to spare: x computed here in doubles rather
// than through two extended roundings (a few ulps of x, times |dy/dx| < 1.2),
// the polynomials' and the reduction's rounding (a few ulps of 1), the exact
// value's own roundings of sin, cos, their product and y, and the 66-bit π
// (under 2^-65 for the curve's arguments). The tests measure the largest
// distance over every column of every width up to 4096 against this bound.
#pragma once

namespace plot {

inline constexpr double kCurveEstimateBound = 0x1p-40;

// For 0 < i ≤ w.
double EstimateCurveY(int i, int w);

}  // namespace plot
