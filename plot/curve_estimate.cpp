#include "plot/curve_estimate.h"

#include <cstddef>

#include "plot/quadrants.h"

namespace plot {
namespace {

// π/2 in two parts; the first has 33 bits, so q · kHalfPiHigh is exact for
// the few quadrants the curve needs.
constexpr double kHalfPiHigh = 0x1.921fb544p+0;
constexpr double kHalfPiLow = 0x1.0b4611a626331p-34;
constexpr double kTwoOverPi = 0x1.45f306dc9c883p-1;

// Taylor series on |r| ≤ π/4, from the highest term down; the first term
// left out is below 10^-17.
constexpr double kSinTerms[] = {1.0,
                                -1.0 / 6,
                                1.0 / 120,
                                -1.0 / 5040,
                                1.0 / 362880,
                                -1.0 / 39916800,
                                1.0 / 6227020800,
                                -1.0 / 1307674368000,
                                1.0 / 355687428096000};
constexpr double kCosTerms[] = {1.0,
                                -1.0 / 2,
                                1.0 / 24,
                                -1.0 / 720,
                                1.0 / 40320,
                                -1.0 / 3628800,
                                1.0 / 479001600,
                                -1.0 / 87178291200,
                                1.0 / 20922789888000};

template <std::size_t n>
double Series(const double (&terms)[n], double t) {
  double sum = terms[n - 1];
  for (std::size_t k = n - 1; k-- > 0;)
    sum = terms[k] + t * sum;
  return sum;
}

double SinKernel(double r) {
  return r * Series(kSinTerms, r * r);
}

double CosKernel(double r) {
  return Series(kCosTerms, r * r);
}

struct Reduced {
  int quadrant;
  double r;
};

// For 0 ≤ x < 2^20.
Reduced Reduce(double x) {
  const int q = static_cast<int>(x * kTwoOverPi + 0.5);
  return {q, (x - q * kHalfPiHigh) - q * kHalfPiLow};
}

double Sin(double x) {
  const Reduced a = Reduce(x);
  return SineInQuadrant(a.quadrant, a.r, SinKernel, CosKernel);
}

double Cos(double x) {
  const Reduced a = Reduce(x);
  return SineInQuadrant(a.quadrant + 1, a.r, SinKernel, CosKernel);
}

}  // namespace

double EstimateCurveY(int i, int w) {
  const double x = 4.0 * i * 0x1.921fb54442d18p+1 / w;  // x ≤ 4π
  return Sin(x) * Cos(x / 6);
}

}  // namespace plot
