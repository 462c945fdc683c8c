// Prints the curve's portable numbers for a sample of sizes, and the integer
// arithmetic's results on a stream of operands, as digests. Built natively
// and as WebAssembly (run by node): the two outputs must be equal, as the
// code computes in integers and in plain doubles with a proven bound.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "plot/curve_estimate.h"
#include "plot/curve_row.h"
#include "plot/soft_extended.h"
#include "plot/soft_trig.h"

namespace {

struct Digest {
  std::uint64_t value = 14695981039346656037u;  // FNV-1a
  void Add(std::uint64_t v) {
    for (int k = 0; k < 8; ++k)
      value = (value ^ ((v >> (8 * k)) & 0xff)) * 1099511628211u;
  }
  void Add(double d) {
    std::uint64_t bits;
    std::memcpy(&bits, &d, sizeof bits);
    Add(bits);
  }
  void Add(plot::soft::Extended e) {
    Add(e.significand);
    Add(static_cast<std::uint64_t>(e.exponent * 2 + e.negative));
  }
};

void PrintWidth(int w) {
  Digest y, rows, estimate;
  for (int i = 5; i <= w; ++i) {
    y.Add(plot::portable::CurveY(i, w));
    estimate.Add(plot::EstimateCurveY(i, w));
    for (int h : {1, 2, 297, 594, 4096})
      rows.Add(std::uint64_t(plot::portable::CurveRow(i, w, h)));
  }
  std::printf("width %d: y %016llx rows %016llx estimate %016llx\n", w,
              static_cast<unsigned long long>(y.value), static_cast<unsigned long long>(rows.value),
              static_cast<unsigned long long>(estimate.value));
}

void PrintArithmetic() {
  using namespace plot::soft;
  std::uint64_t state = 88172645463325252u;  // xorshift64
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  auto operand = [&] {
    const std::uint64_t r = next();
    return Extended{static_cast<bool>(r & 1), static_cast<int>(r >> 1 & 31) - 16,
                    next() | std::uint64_t{1} << 63};
  };
  Digest products, quotients, sums, trig, conversions;
  for (int k = 0; k < 100000; ++k) {
    const Extended a = operand(), b = operand();
    products.Add(Multiply(a, b));
    quotients.Add(Divide(a, b));
    sums.Add(Add(a, b));
    trig.Add(Sin(a));
    trig.Add(Cos(a));
    conversions.Add(ToDouble(a));
    conversions.Add(static_cast<std::uint64_t>(Truncate(a)));
  }
  std::printf("products %016llx quotients %016llx sums %016llx trig %016llx conversions %016llx\n",
              static_cast<unsigned long long>(products.value),
              static_cast<unsigned long long>(quotients.value),
              static_cast<unsigned long long>(sums.value),
              static_cast<unsigned long long>(trig.value),
              static_cast<unsigned long long>(conversions.value));
}

}  // namespace

int main() {
  for (int w : {5, 6, 7, 536, 1072})
    PrintWidth(w);
  for (int w = 41; w <= 4096; w += 37)
    PrintWidth(w);
  PrintArithmetic();
}
