// Sine and cosine as the x87 unit's fsin and fcos give them, computed in
// integers (see soft_extended.h). The instructions reduce the argument by a
// multiple of π/2 taken from a 66-bit π, not the true π, so next to a
// multiple of π/2 their results drift from the true sine and cosine; here the
// argument is reduced by that same 66-bit value, exactly, and the reduced
// sine or cosine is computed to about 120 bits and rounded to 64.
//
// For |x| < 16, which holds the curve's arguments (at most 4π).
#pragma once

#include "plot/soft_extended.h"

namespace plot::soft {

Extended Sin(Extended x);
Extended Cos(Extended x);

}  // namespace plot::soft
