#include "plot/soft_extended.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace plot::soft {
int LeadingZeros(U128 m) {
  const auto high = static_cast<std::uint64_t>(m >> 64);
  return high ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
}

namespace {

// m shifted right by n, with the bits shifted out folded into the lowest bit.
U128 ShiftRightJam(U128 m, int n) {
  if (n <= 0)
    return m;
  if (n >= 128)
    return m != 0;
  return (m >> n) | ((m << (128 - n)) != 0);
}

}  // namespace

Extended Round(bool negative, int e, U128 m, bool sticky) {
  if (m == 0)
    return {};
  const int shift = LeadingZeros(m);
  m <<= shift;
  e -= shift;
  auto significand = static_cast<std::uint64_t>(m >> 64);
  const std::uint64_t rest = static_cast<std::uint64_t>(m) | sticky;
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  if (rest > kHalf || (rest == kHalf && (significand & 1))) {
    if (++significand == 0) {
      significand = kHalf;
      ++e;
    }
  }
  return {negative, e, significand};
}

Extended FromInt(std::int64_t v) {
  const bool negative = v < 0;
  const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(v) : v;
  return Round(negative, 127, U128{magnitude}, false);
}

Extended FromDouble(double v) {
  std::uint64_t bits;  // (the web toolchain's library has no std::bit_cast)
  std::memcpy(&bits, &v, sizeof bits);
  const bool negative = bits >> 63;
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0 && fraction == 0)
    return {negative, 0, 0};
  int e = biased - 1023;
  if (biased == 0) {
    e = -1022;  // subnormal: normalised below
  } else {
    fraction |= std::uint64_t{1} << 52;
  }
  // fraction · 2^(e − 52) = fraction · 2^((e + 75) − 127)
  return Round(negative, e + 75, U128{fraction}, false);
}

double ToDouble(Extended v) {
  if (v.significand == 0)
    return v.negative ? -0.0 : 0.0;
  std::uint64_t kept = v.significand >> 11;
  const std::uint64_t rest = v.significand & 0x7ff;
  if (rest > 0x400 || (rest == 0x400 && (kept & 1)))
    ++kept;  // 2^53 stays exact
  const double magnitude = std::ldexp(static_cast<double>(kept), v.exponent - 52);
  return v.negative ? -magnitude : magnitude;
}

std::int64_t Truncate(Extended v) {
  if (v.significand == 0 || v.exponent < 0)
    return 0;
  const auto magnitude = static_cast<std::int64_t>(v.significand >> (63 - v.exponent));
  return v.negative ? -magnitude : magnitude;
}

Extended Multiply(Extended a, Extended b) {
  const bool negative = a.negative != b.negative;
  if (a.significand == 0 || b.significand == 0)
    return {negative, 0, 0};
  // The exact 128-bit product has weight 2^(ea + eb − 126).
  return Round(negative, a.exponent + b.exponent + 1, U128{a.significand} * b.significand, false);
}

Extended Divide(Extended a, Extended b) {
  const bool negative = a.negative != b.negative;
  if (a.significand == 0)
    return {negative, 0, 0};
  // Long division in two 64-bit steps gives 128 quotient bits and the remainder.
  const U128 first = (U128{a.significand} << 64);
  const U128 q1 = first / b.significand;
  const U128 r1 = first % b.significand;
  const U128 q2 = (r1 << 64) / b.significand;
  const bool sticky = (r1 << 64) % b.significand != 0;
  // q1·2^64 + q2 = a·2^128 / b, weight 2^(ea − eb − 128); q1 < 2^65, so it
  // is kept to its top 128 bits with the rest jammed.
  const U128 high = (q1 << 63) | (q2 >> 1);
  return Round(negative, a.exponent - b.exponent, high, sticky || (q2 & 1));
}

Extended Add(Extended a, Extended b) {
  if (a.significand == 0)
    return b;
  if (b.significand == 0)
    return a;
  if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
    const Extended t = a;
    a = b;
    b = t;
  }
  // Both with the top bit at 125, the smaller shifted down to the larger's scale.
  const U128 big = U128{a.significand} << 62;
  const U128 small = ShiftRightJam(U128{b.significand} << 62, a.exponent - b.exponent);
  const U128 sum = a.negative == b.negative ? big + small : big - small;
  if (sum == 0)
    return {};  // an exact zero is +0 when rounding to nearest
  return Round(a.negative, a.exponent + 2, sum, false);
}

}  // namespace plot::soft
