// A seam for tests: in a build made with WINKIT_FAULT_SEAM the canvas can be
// told to fail its n-th GDI operation of one kind, as Windows itself might.
// Product builds compile it away.
#pragma once

namespace winkit {

enum class GdiOp { Pen, Move, Line, Font, Text };

#ifdef WINKIT_FAULT_SEAM
// Counts the operation; true when this is the one the PENPLOT_FAIL variable
// ("line:266", "pen:1", ...) names.
bool ShouldFail(GdiOp op);
#else
constexpr bool ShouldFail(GdiOp) {
  return false;
}
#endif

}  // namespace winkit
