#include "plot/soft_trig.h"

#include <array>
#include <cstdint>

#include "plot/quadrants.h"

namespace plot::soft {
namespace {

using I128 = __int128;

// Fixed point: reduction in units of 2^-124 (|x| < 16 fits), the kernels'
// series in units of 2^-127 (values up to 1).
constexpr int kReductionBits = 124;
constexpr U128 kOne = U128{1} << 127;

// π/2 as the x87 unit holds it: π's first 66 bits, 0x3.243F6A8885A308D3, halved.
constexpr U128 kHalfPi66 = ((U128{0x3} << 64) | 0x243F6A8885A308D3u) << (kReductionBits - 65);

// a · b / 2^127 rounded down, for a, b ≤ 2^127.
U128 MulQ127(U128 a, U128 b) {
  const std::uint64_t a1 = a >> 64, a0 = a, b1 = b >> 64, b0 = b;
  const U128 low = U128{a0} * b0, cross1 = U128{a1} * b0, cross2 = U128{a0} * b1;
  // The 256-bit product as high:mid:low, each column's carries moved up.
  const U128 mid =
      (low >> 64) + static_cast<std::uint64_t>(cross1) + static_cast<std::uint64_t>(cross2);
  const U128 high = U128{a1} * b1 + (cross1 >> 64) + (cross2 >> 64) + (mid >> 64);
  return (high << 1) | ((mid >> 63) & 1);
}

// Taylor coefficients 1/n! for n = first, first + 2, ... in units of 2^-127;
// 17 terms reach below 2^-128 for arguments up to π/4.
constexpr int kTerms = 17;
constexpr std::array<U128, kTerms> Coefficients(int first) {
  std::array<U128, kTerms> c{};
  U128 v = kOne;
  for (int n = 2; n <= first; ++n)
    v /= static_cast<unsigned>(n);
  for (int k = 0; k < kTerms; ++k) {
    c[k] = v;
    const int n = first + 2 * k;
    v /= static_cast<unsigned>((n + 1) * (n + 2));
  }
  return c;
}
constexpr auto kSinTerms = Coefficients(1);  // 1/1!, 1/3!, 1/5!, ...
constexpr auto kCosTerms = Coefficients(0);  // 1/0!, 1/2!, 1/4!, ...

// Σ (−t)^k · c[k] by Horner's rule; each partial sum stays positive.
U128 AlternatingSeries(const std::array<U128, kTerms>& c, U128 t) {
  U128 sum = c[kTerms - 1];
  for (int k = kTerms - 2; k >= 0; --k)
    sum = c[k] - MulQ127(t, sum);
  return sum;
}

// sin r and cos r for the reduced |r| ≤ π/4 + a little, r in units of 2^-124.
Extended KernelSin(I128 r) {
  const bool negative = r < 0;
  const U128 magnitude = negative ? -static_cast<U128>(r) : static_cast<U128>(r);
  if (magnitude == 0)
    return {negative, 0, 0};
  const U128 rq = magnitude << (127 - kReductionBits);
  const U128 series = AlternatingSeries(kSinTerms, MulQ127(rq, rq));
  // r · series keeps r's leading bits: r is scaled up to full width first.
  const int shift = LeadingZeros(magnitude);
  const U128 scaled = magnitude << shift;
  return Round(negative, 127 - kReductionBits - shift, MulQ127(scaled, series), false);
}

Extended KernelCos(I128 r) {
  const U128 magnitude = r < 0 ? -static_cast<U128>(r) : static_cast<U128>(r);
  const U128 rq = magnitude << (127 - kReductionBits);
  return Round(false, 0, AlternatingSeries(kCosTerms, MulQ127(rq, rq)), false);
}

struct Reduced {
  int quadrant;  // x ≈ quadrant · π/2 + r, modulo 4
  I128 r;
};

Reduced Reduce(Extended x) {
  const int shift = x.exponent - 63 + kReductionBits;
  U128 fixed = shift >= 0 ? U128{x.significand} << shift : U128{x.significand} >> -shift;
  const U128 q = (fixed + kHalfPi66 / 2) / kHalfPi66;
  const I128 r = static_cast<I128>(fixed - q * kHalfPi66);
  const int quadrant = static_cast<int>(q & 3);
  return x.negative ? Reduced{(4 - quadrant) & 3, -r} : Reduced{quadrant, r};
}

}  // namespace

// Below 2^-32 the nearest extended values to sin x and cos x are x and 1.
constexpr int kTinyExponent = -33;

Extended Sin(Extended x) {
  if (x.exponent < kTinyExponent)
    return x;
  const Reduced a = Reduce(x);
  return SineInQuadrant(a.quadrant, a.r, KernelSin, KernelCos);
}

Extended Cos(Extended x) {
  if (x.exponent < kTinyExponent)
    return FromInt(1);
  const Reduced a = Reduce(x);
  return SineInQuadrant(a.quadrant + 1, a.r, KernelSin, KernelCos);
}

}  // namespace plot::soft
