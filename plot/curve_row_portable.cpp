#include <cmath>
#include <cstdint>

#include "plot/curve_estimate.h"
#include "plot/curve_row.h"
#include "plot/function_plot.h"
#include "plot/soft_extended.h"
#include "plot/soft_trig.h"

namespace plot {

namespace portable {
namespace {
// The extended value nearest to π.
constexpr soft::Extended kPi = {false, 1, 0xC90FDAA22168C235u};
// The estimate's series and its bound are worked out for x in 0..4π.
static_assert(kSpanInPi == 4);
}  // namespace

double CurveY(int i, int w) {
  using namespace soft;
  const Extended product = Multiply(FromInt(std::int64_t{kSpanInPi} * i), kPi);
  const Extended x = FromDouble(ToDouble(Divide(product, FromInt(w))));
  return ToDouble(Multiply(Sin(x), Cos(Divide(x, FromInt(6)))));
}

int RowOf(double y, int h) {
  using namespace soft;
  const Extended height = FromInt(h);
  const Extended scaled = Multiply(Add(FromDouble(y), FromInt(1)), height);
  return static_cast<int>(Truncate(Subtract(height, Halve(scaled))));
}

bool RowFromEstimate(double estimate, int h, int& row) {
  if (h <= 0)
    return false;
  const double v = (estimate + 1) * h * 0.5;
  // Half of it covers what the estimate's bound moves v by (bound · h/2),
  // the other half the few roundings here and in the exact steps (each
  // under 2^-52 · h).
  const double margin = h * kCurveEstimateBound;
  const double whole = std::floor(v);
  if (v - margin <= whole || v + margin >= whole + 1)
    return false;
  row = h - static_cast<int>(whole) - 1;  // h − v is never negative, so truncation is floor
  return true;
}

int CurveRow(int i, int w, int h) {
  int row;
  if (i > 0 && i <= w && RowFromEstimate(EstimateCurveY(i, w), h, row))
    return row;
  return RowOf(CurveY(i, w), h);
}
}  // namespace portable

}  // namespace plot
