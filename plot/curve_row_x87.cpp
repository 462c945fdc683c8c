#include <cstdint>

#include "plot/curve_row.h"
#include "plot/extended_trig.h"
#include "plot/function_plot.h"

namespace plot {

#ifdef PENPLOT_HAS_X87
namespace x87 {
namespace {
// The long double nearest to π (64-bit significand on x86).
constexpr long double kPi = 3.141592653589793238462643383279502884L;
}  // namespace

double CurveY(int i, int w) {
  // 4·i in 64 bits so that no width can overflow it.
  const long double product = static_cast<long double>(std::int64_t{kSpanInPi} * i) * kPi;
  const long double x = static_cast<double>(product / w);
  return static_cast<double>(SinExtended(x) * CosExtended(x / 6));
}

int RowOf(double y, int h) {
  return static_cast<int>(h - ((static_cast<long double>(y) + 1) * h) / 2);  // truncates
}
}  // namespace x87
#endif

}  // namespace plot
