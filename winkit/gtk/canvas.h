// TCanvas: on this platform the software canvas, drawing into a pixel buffer
// exactly as GDI draws, with the platform's glyphs for text. Its face is
// looked up at the first text drawn, so a missing or damaged face fails that
// text alone.
#pragma once

#include "winkit/fault_seam.h"
#include "winkit/soft_canvas.h"

class TCanvas : public winkit::FaultSeamCanvas<winkit::SoftCanvas> {
 public:
  TCanvas(winkit::PixelBuffer& target, int pixelsPerInch);
};
