// The curve's numbers, two ways. With the x87 unit (x86): extended precision
// and fsin/fcos. Without it (portable): a quick estimate in doubles and, where
// that cannot tell, exact steps in integers (soft_extended.h), built where
// the compiler has a 128-bit integer: 64-bit targets and WebAssembly. Both
// give the same rows for every size up to 4096 × 4096 (make check-rows); y
// itself differs by one ulp in a few columns, where fsin or fcos misround.
// CurveRow uses the x87 unit on x86 and the portable path elsewhere.
#pragma once

namespace plot {

// CurveY: y at column i of a w-wide picture (0 < i ≤ w): x = (4·i)·π/w and
// y = sin x · cos(x/6), each stored as a double.
// RowOf: the row of y in an h-high picture, h − ((y + 1)·h)/2 truncated.

namespace portable {
double CurveY(int i, int w);
int RowOf(double y, int h);

// The row straight from curve_estimate.h's quick estimate of y, when the
// estimate's bound keeps ((y + 1)·h)/2 clear of whole numbers; false when it
// cannot tell (mostly y next to 0 with h even: a few columns a picture).
bool RowFromEstimate(double estimate, int h, int& row);

// The row, from the estimate where that tells, from the exact steps otherwise.
int CurveRow(int i, int w, int h);
}  // namespace portable

#if defined(__i386__) || defined(__x86_64__)
#define PENPLOT_HAS_X87 1
namespace x87 {
double CurveY(int i, int w);
int RowOf(double y, int h);
}  // namespace x87
#endif

}  // namespace plot
