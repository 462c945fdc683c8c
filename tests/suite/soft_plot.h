// The plot as the Linux program draws it, on the software canvas in this
// process: what the backends that show the software canvas's pixels (GTK, the
// page) must show, at any size and density.
#pragma once

#include "tests/plot_expectations.h"
#include "tests/suite/pixels.h"
#include "tests/suite/program_driver.h"
#include "winkit/image.h"

namespace suite {

Pixels FromBitmap(const TBitmap& bitmap);
// The plot on a `width` × `height` picture at `pixelsPerInch`, with only its
// first `lines` lines and no caption (what a press that fails there leaves
// behind), or whole (kWholePlot).
Pixels SoftPlot(int lines, int width = kPictureWidth, int height = kPictureHeight,
                int pixelsPerInch = 96);
// The whole plot at the designed size and density, drawn once.
const Pixels& FullPlot();
inline Pixels PlotDrawnUpTo(int lines) {
  return SoftPlot(lines);
}

}  // namespace suite
