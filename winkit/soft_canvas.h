// Drawing of our own on 32-bit pixels, for platforms without GDI. Lines are
// rasterised as GDI rasterises them (the end point left out, wide solid pens
// with GDI's round ends and joins), so a picture drawn here is the picture a
// Windows program draws, pixel for pixel.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "winkit/graphics.h"
#include "winkit/peer.h"
#include "winkit/pixel_buffer.h"

namespace winkit {

// Draws one line of text in the font with the top-left of its first cell at
// (x, y): the cells in cellColour, the glyphs over them in textColour (both
// 0x00RRGGBB); returns the text's width in pixels. The platform supplies it,
// as it knows its fonts.
using GlyphRenderer =
    std::function<int(PixelBuffer& target, const TFont& font, std::uint32_t textColour,
                      std::uint32_t cellColour, int x, int y, std::string_view utf8)>;

// The pixel (0x00RRGGBB) a colour is drawn with; scheme colours take the
// default scheme's values.
std::uint32_t ColorToPixel(TColor color);

// The software drawing service: a picture's pixels and what draws on them.
class SoftDrawing final : public DrawingPeer {
 public:
  // A white picture of its own.
  SoftDrawing(int width, int height, GlyphRenderer glyphs);

  // Measures and draws text; without one, text fills nothing.
  GlyphRenderer Glyphs;

  PixelBuffer& Pixels() override { return pixels_; }
  void Finish() override {}  // every call draws at once
  void MoveTo(int x, int y) override;
  void LineTo(const TPen& pen, int x, int y) override;
  void TextOut(const TFont& font, const TBrush& brush, int x, int y,
               std::string_view text) override;
  void FillRect(const TBrush& brush, int left, int top, int right, int bottom) override;

 private:
  PixelBuffer pixels_;
  int x_ = 0, y_ = 0;
};

}  // namespace winkit
