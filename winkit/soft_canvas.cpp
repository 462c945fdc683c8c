/*
 * Turns pen, brush and font calls into pixels in one buffer, keeping a current position that
 * MoveTo sets, LineTo draws from and TextOut leaves after its text.
 */
#include "winkit/soft_canvas.h"

#include "winkit/gdi_lines.h"
#include "winkit/scheme_colors.h"

namespace winkit {

std::uint32_t ColorToPixel(TColor color) {
  const std::uint32_t rgb = ResolveColor(color);  // red in the low byte
  // Swaps red and blue: 0x000000FF, red in the low byte, becomes 0x00FF0000.
  return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

SoftDrawing::SoftDrawing(int width, int height, GlyphRenderer glyphs)
    : Glyphs(std::move(glyphs)), pixels_(width, height, 0xFFFFFF) {}

void SoftDrawing::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void SoftDrawing::LineTo(const TPen& pen, int x, int y) {
  DrawGdiLine(pixels_, {x_, y_}, {x, y}, pen.Width, ColorToPixel(pen.Color));
  MoveTo(x, y);
}

void SoftDrawing::TextOut(const TFont& font, const TBrush& brush, int x, int y,
                          std::string_view text) {
  // Without a renderer the width stays 0, and the position still moves to (x, y).
  int width = 0;
  if (Glyphs)
    width = Glyphs(pixels_, font, ColorToPixel(font.Color), ColorToPixel(brush.Color), x, y, text);
  MoveTo(x + width, y);
}

void SoftDrawing::FillRect(const TBrush& brush, int left, int top, int right, int bottom) {
  pixels_.FillRect(left, top, right, bottom, ColorToPixel(brush.Color));
}

}  // namespace winkit
