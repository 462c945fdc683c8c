// TCanvas: on this platform the software canvas, drawing into a pixel buffer
// exactly as GDI draws, with the platform's glyphs for text. Its face is
// looked up at the first text drawn, so a missing or damaged face fails that
// text alone.
#pragma once

#include "winkit/soft_canvas.h"

class TCanvas : public winkit::SoftCanvas {
 public:
  TCanvas(winkit::PixelBuffer& target, int pixelsPerInch);

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view text) override;
};
