// The plot as the Linux program draws it, drawn here by the software drawing
// on a buffer of the test's own, in the face fontconfig finds, without the
// class layer's pictures: what the platforms that show the software
// drawing's pixels (GTK, the page, the offscreen platform) must show, at any
// size and density.
#pragma once

#include "tests/plot_expectations.h"
#include "tests/suite/pixels.h"
#include "tests/suite/program_driver.h"
#include "winkit/pixel_buffer.h"

namespace suite {

Pixels FromBuffer(const winkit::PixelBuffer& buffer);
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
