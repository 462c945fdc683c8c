// A canvas of our own over a 32-bit pixel buffer, for platforms without GDI.
// Lines are rasterised as GDI rasterises them (the end point left out, wide
// solid pens with GDI's round ends and joins), so a picture drawn here is
// the picture a Windows program draws, pixel for pixel.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "winkit/canvas_state.h"
#include "winkit/graphics.h"
#include "winkit/pixel_buffer.h"

namespace winkit {

// Draws one line of text in the font with the top-left of its first cell at
// (x, y): the cells in cellColour, the glyphs over them in textColour (both
// 0x00RRGGBB); returns the text's width in pixels. Supplied by the backend,
// which knows the platform's fonts.
using GlyphRenderer =
    std::function<int(PixelBuffer& target, const TFont& font, std::uint32_t textColour,
                      std::uint32_t cellColour, int x, int y, std::string_view utf8)>;

// The pixel (0x00RRGGBB) a colour is drawn with; scheme colours take the
// default scheme's values.
std::uint32_t ColorToPixel(TColor color);

class SoftCanvas : public CanvasState {
 public:
  explicit SoftCanvas(PixelBuffer& target, int pixelsPerInch = kDesignPixelsPerInch);

  // Measures and draws text; without one, TextOut fills nothing.
  GlyphRenderer Glyphs;

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view text) override;
  // Fills [left, right) × [top, bottom) with the brush colour.
  void FillRect(int left, int top, int right, int bottom);

  // The current position, where the next LineTo starts.
  int PenX() const { return x_; }
  int PenY() const { return y_; }

 private:
  PixelBuffer& target_;
  int x_ = 0, y_ = 0;
};

}  // namespace winkit
