// A canvas that draws with the software drawing on a picture of its own
// that is no TBitmap: a reference to hold a platform's pixels against, or
// the drawing's own rules checked without a platform.
#pragma once

#include <string_view>

#include "winkit/canvas_state.h"
#include "winkit/soft_canvas.h"

namespace support {

class SoftCanvas : public winkit::CanvasState {
 public:
  // Draws on a white picture of its own.
  SoftCanvas(int width, int height, int pixelsPerInch = winkit::kDesignPixelsPerInch)
      : drawing_(width, height, nullptr) {
    Font.PixelsPerInch = pixelsPerInch;
  }

  // Everything drawn so far.
  winkit::PixelBuffer& Pixels() { return drawing_.Pixels(); }

 private:
  winkit::SoftDrawing drawing_;

 public:
  winkit::GlyphRenderer& Glyphs = drawing_.Glyphs;

  void MoveTo(int x, int y) override { drawing_.MoveTo(x, y); }
  void LineTo(int x, int y) override {
    drawing_.LineTo(Pen, x, y);
    Changed();
  }
  void TextOut(int x, int y, std::string_view text) override {
    drawing_.TextOut(Font, Brush, x, y, text);
    Changed();
  }
  void FillRect(int left, int top, int right, int bottom) {
    drawing_.FillRect(Brush, left, top, right, bottom);
    Changed();
  }
};

}  // namespace support
