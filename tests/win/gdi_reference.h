// The plot as plain GDI draws it, with no class layer in between: what the
// program's picture must equal pixel for pixel, so a canvas that drew its pens
// at the wrong width, in the wrong colour or its caption in the wrong place
// cannot agree with it.
#pragma once

#include "tests/support/screen_pixels.h"

namespace wintest {

// The w × h picture a press draws at this density: white ground, black axes
// through the middle row and the axis column, the blue curve, the black
// caption on white. Places and pen widths are the 96-ppi ones scaled by
// pixelsPerInch / 96, halves rounded away from zero. With `lines` given, only
// the first so many lines (the axes, then the curve's) and no caption: what a
// press that failed after them leaves.
Pixels GdiReferencePlot(int w, int h, int pixelsPerInch, int lines = -1);

}  // namespace wintest
