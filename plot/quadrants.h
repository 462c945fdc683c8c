// Sine from a reduced argument: x = quadrant · π/2 + r with |r| ≤ π/4, by
// kernels for sin r and cos r. The cosine is the sine a quadrant on.
#pragma once

namespace plot {

template <class Reduced, class SinKernel, class CosKernel>
auto SineInQuadrant(int quadrant, const Reduced& r, SinKernel sin, CosKernel cos) {
  switch (quadrant & 3) {
    case 0:
      return sin(r);
    case 1:
      return cos(r);
    case 2:
      return -sin(r);
    default:
      return -cos(r);
  }
}

}  // namespace plot
