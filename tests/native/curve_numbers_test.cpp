// The curve's portable numbers (integer arithmetic, and the quick estimate in
// doubles) against this machine's x87 unit, which computes what the 32-bit
// product computes. Run natively only: under qemu-i386's user emulation, as
// the tests run 32-bit programs, fsin and fcos are computed differently.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "plot/curve_estimate.h"
#include "plot/curve_row.h"
#include "plot/soft_extended.h"
#include "plot/soft_trig.h"

namespace {

using plot::soft::Extended;

// The optimised tree sweeps every width; the sanitizer tree (unoptimised, and
// many times slower) every 16th.
#ifdef NDEBUG
constexpr int kWidthStep = 1;
#else
constexpr int kWidthStep = 16;
#endif
constexpr int kLargest = 4096;

long double ToLong(Extended v) {
  unsigned char bytes[sizeof(long double)] = {};
  const auto signAndExponent = static_cast<std::uint16_t>((v.significand ? v.exponent + 16383 : 0) |
                                                          (v.negative ? 0x8000 : 0));
  std::memcpy(bytes, &v.significand, 8);
  std::memcpy(bytes + 8, &signAndExponent, 2);
  long double result;
  std::memcpy(&result, bytes, sizeof result);
  return result;
}

// The 80 bits of a long double, to compare bit for bit (zeros' signs too).
struct Bits {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  bool operator==(const Bits&) const = default;
};
Bits BitsOf(long double v) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &v, sizeof v);
  Bits b;
  std::memcpy(&b.significand, bytes, 8);
  std::memcpy(&b.signAndExponent, bytes + 8, 2);
  return b;
}
std::ostream& operator<<(std::ostream& out, const Bits& b) {
  return out << std::hex << b.signAndExponent << ":" << b.significand << std::dec;
}

Extended FromLong(long double v) {
  const Bits b = BitsOf(v);
  return {static_cast<bool>(b.signAndExponent >> 15),
          b.significand ? (b.signAndExponent & 0x7fff) - 16383 : 0, b.significand};
}

std::int64_t UlpsApart(double a, double b) {
  std::int64_t ia, ib;
  std::memcpy(&ia, &a, 8);
  std::memcpy(&ib, &b, 8);
  return ia > ib ? ia - ib : ib - ia;
}

TEST(CurveNumbers, EveryColumnOfEveryWidthGivesTheX87UnitsRows) {
  // fsin and fcos are not correctly rounded (some of their results lie one
  // ulp from the nearest extended value); the integer steps round
  // correctly, so a few y differ by one ulp. None may move a row.
  long long columns = 0, differing = 0;
  double farthestEstimate = 0;
  for (int w = 5; w <= kLargest; w += kWidthStep) {
    for (int i = 5; i <= w; ++i, ++columns) {
      const double reference = plot::x87::CurveY(i, w), y = plot::portable::CurveY(i, w);
      farthestEstimate = std::fmax(farthestEstimate, std::fabs(plot::EstimateCurveY(i, w) - y));
      if (y == reference)
        continue;
      ++differing;
      ASSERT_EQ(UlpsApart(y, reference), 1) << "column " << i << " of " << w;
      for (int h = 1; h <= kLargest; ++h) {
        ASSERT_EQ(plot::portable::RowOf(y, h), plot::x87::RowOf(reference, h))
            << "column " << i << " of " << w << " x " << h;
      }
    }
  }
  std::printf("%lld of %lld columns' y one ulp from the x87 unit's; estimate at most 2^%.1f off\n",
              differing, columns, std::log2(farthestEstimate));
  EXPECT_LE(differing * 10000, columns) << "more than the unit's rare misroundings";
  EXPECT_LE(farthestEstimate, plot::kCurveEstimateBound / 64);
}

TEST(CurveNumbers, RowsOfASampleOfSizesAreTheX87UnitsRows) {
  std::vector<int> widths, heights;
  for (int w = 5; w <= 40; ++w)
    widths.push_back(w);
  for (int w : {531, 532, 535, 536, 537, 1071, 1072, 1073, 1920, 2048, 4093, 4095, 4096})
    widths.push_back(w);
  for (int w = 67; w <= kLargest; w += 67 * kWidthStep)
    widths.push_back(w);
  for (int h = 1; h <= 12; ++h)
    heights.push_back(h);
  for (int h : {296, 297, 298, 593, 594, 595, 1080, 2047, 2048, 4095, 4096})
    heights.push_back(h);
  for (int h = 211; h <= kLargest; h += 211)
    heights.push_back(h);

  for (int w : widths) {
    for (int i = 5; i <= w; ++i) {
      const double reference = plot::x87::CurveY(i, w);
      for (int h : heights) {
        ASSERT_EQ(plot::portable::CurveRow(i, w, h), plot::x87::RowOf(reference, h))
            << "column " << i << " of " << w << " x " << h;
      }
    }
  }
}

TEST(CurveNumbers, TheEstimateLeavesToTheExactStepsOnlyRowsItCannotTell) {
  // At the layout's size (odd height) the estimate settles every row. With
  // an even height, y next to 0 (x a multiple of π, as at the last column)
  // puts the exact value next to a row's edge, and those rows come from the
  // exact steps.
  struct Case {
    int w, h;
    std::vector<int> exact;
  };
  for (const auto& [w, h, exact] :
       {Case{536, 297, {}}, Case{1072, 594, {268, 536, 804, 1072}}, Case{1073, 594, {1073}}}) {
    std::vector<int> undecided;
    for (int i = 5; i <= w; ++i) {
      int row;
      if (!plot::portable::RowFromEstimate(plot::EstimateCurveY(i, w), h, row)) {
        undecided.push_back(i);
      } else {
        EXPECT_EQ(row, plot::x87::RowOf(plot::x87::CurveY(i, w), h)) << i << " of " << w;
      }
    }
    EXPECT_EQ(undecided, exact) << w << " x " << h;
  }
}

TEST(SoftExtended, ArithmeticIsTheX87UnitsOnEdgesAndRandomOperands) {
  std::mt19937_64 random(20261216);
  // Significands that round at the edges: all ones, lone top bit, ties.
  const std::uint64_t edges[] = {0x8000000000000000u, 0x8000000000000001u, 0xffffffffffffffffu,
                                 0xfffffffffffffffeu, 0xc000000000000000u, 0x8000000100000000u,
                                 0xaaaaaaaaaaaaaaabu, 0xc90fdaa22168c235u};
  auto operand = [&](int k) {
    const std::uint64_t significand =
        k < 64 ? edges[k % 8] ^ (k & 8 ? 0 : random() & 0x7) : random() | (std::uint64_t{1} << 63);
    const int exponent = static_cast<int>(random() % 41) - 20;
    return Extended{static_cast<bool>(random() & 1), exponent, significand};
  };
  for (int k = 0; k < 300000; ++k) {
    const Extended a = operand(k % 128), b = operand(k / 128 % 128 + (k & 1) * 64);
    // Nearby exponents exercise cancellation, far ones the sticky bits.
    const Extended c = {b.negative, a.exponent - static_cast<int>(k % 70), b.significand};
    const long double la = ToLong(a), lb = ToLong(b), lc = ToLong(c);
    ASSERT_EQ(BitsOf(ToLong(plot::soft::Multiply(a, b))), BitsOf(la * lb)) << k;
    ASSERT_EQ(BitsOf(ToLong(plot::soft::Divide(a, b))), BitsOf(la / lb)) << k;
    ASSERT_EQ(BitsOf(ToLong(plot::soft::Add(a, c))), BitsOf(la + lc)) << k;
    ASSERT_EQ(BitsOf(ToLong(plot::soft::Subtract(a, c))), BitsOf(la - lc)) << k;
    ASSERT_EQ(BitsOf(ToLong(plot::soft::Subtract(a, a))), BitsOf(la - la)) << k;
    ASSERT_EQ(BitsOf(ToLong(plot::soft::Halve(a))), BitsOf(la / 2)) << k;
    const double d = plot::soft::ToDouble(a);
    ASSERT_EQ(UlpsApart(d, static_cast<double>(la)), 0) << k;
    ASSERT_EQ(BitsOf(ToLong(plot::soft::FromDouble(d))), BitsOf(static_cast<long double>(d))) << k;
    ASSERT_EQ(plot::soft::Truncate(a), static_cast<std::int64_t>(la)) << k;
  }
  for (std::int64_t v : {std::int64_t{0}, std::int64_t{1}, std::int64_t{-6}, std::int64_t{16384},
                         INT64_MAX, INT64_MIN + 1, std::int64_t{0x7fffffffffffffc1}}) {
    EXPECT_EQ(BitsOf(ToLong(plot::soft::FromInt(v))), BitsOf(static_cast<long double>(v))) << v;
  }
  for (double d : {5e-324, 2.2250738585072009e-308, -0.0, 1.0, -4096.0, 0x1.fffffffffffffp-1}) {
    EXPECT_EQ(BitsOf(ToLong(plot::soft::FromDouble(d))), BitsOf(static_cast<long double>(d))) << d;
  }
}

TEST(SoftTrig, ReducesByTheX87UnitsPiNextToMultiplesOfHalfPi) {
  // There the 66-bit π decides the result's leading digits: a correctly
  // rounded sine of the true argument would differ from the unit's.
  const long double pi = 3.141592653589793238462643383279502884L;
  for (int k = 1; k <= 8; ++k) {
    for (int step = -3; step <= 3; ++step) {
      const double x = std::nextafter(static_cast<double>(k * pi / 2), step < 0 ? 0.0 : 20.0);
      const long double at = step == 0 ? static_cast<double>(k * pi / 2) : x;
      long double sine, cosine;
      asm("fsin" : "=t"(sine) : "0"(at));
      asm("fcos" : "=t"(cosine) : "0"(at));
      EXPECT_EQ(BitsOf(ToLong(plot::soft::Sin(FromLong(at)))), BitsOf(sine)) << k << " " << step;
      EXPECT_EQ(BitsOf(ToLong(plot::soft::Cos(FromLong(at)))), BitsOf(cosine)) << k << " " << step;
      if (k % 2 == 0) {
        EXPECT_NE(BitsOf(sine), BitsOf(std::sin(at))) << "the case tells the πs apart";
      }
    }
  }
}

TEST(SoftTrig, WithinAnUlpOfFsinAndFcosOverTheCurvesArguments) {
  std::mt19937_64 random(4096);
  std::uniform_real_distribution<double> argument(0.01, 12.6);
  int equal = 0, total = 0;
  for (int k = 0; k < 100000; ++k) {
    const long double x = argument(random);
    for (const long double at : {x, x / 6}) {
      long double sine, cosine;
      asm("fsin" : "=t"(sine) : "0"(at));
      asm("fcos" : "=t"(cosine) : "0"(at));
      for (auto [soft, unit] : {std::pair{plot::soft::Sin(FromLong(at)), sine},
                                std::pair{plot::soft::Cos(FromLong(at)), cosine}}) {
        const Extended hard = FromLong(unit);
        ++total;
        if (BitsOf(ToLong(soft)) == BitsOf(unit)) {
          ++equal;
          continue;
        }
        ASSERT_EQ(soft.negative, hard.negative) << static_cast<double>(at);
        ASSERT_EQ(soft.exponent, hard.exponent) << static_cast<double>(at);
        ASSERT_LE(std::max(soft.significand, hard.significand) -
                      std::min(soft.significand, hard.significand),
                  1u)
            << static_cast<double>(at);
      }
    }
  }
  EXPECT_GE(equal * 100, total * 95) << equal << " of " << total;
}

}  // namespace
