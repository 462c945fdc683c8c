// A seam for tests: in a build made with WINKIT_FAULT_SEAM the class layer can
// be told to fail its n-th system operation of one kind, as Windows itself
// might. Product builds compile it away.
#pragma once

namespace winkit {

enum class GdiOp { Pen, Move, Line, Font, Text, Fill, Paint, Window, Resource };

#ifdef WINKIT_FAULT_SEAM
// Counts the operation; true when this is the one the PENPLOT_FAIL variable
// names: "line:266" fails the 266th line only, "paint:1+" every paint from
// the first on.
bool ShouldFail(GdiOp op);
#else
constexpr bool ShouldFail(GdiOp) {
  return false;
}
#endif

}  // namespace winkit
