#include "winkit/soft_canvas.h"

#include "winkit/gdi_lines.h"
#include "winkit/scheme_colors.h"

namespace winkit {

std::uint32_t ColorToPixel(TColor color) {
  const std::uint32_t rgb = ResolveColor(color);  // red in the low byte
  return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF);
}

SoftCanvas::SoftCanvas(PixelBuffer& target, int pixelsPerInch) : target_(target) {
  Font.PixelsPerInch = pixelsPerInch;
}

void SoftCanvas::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

void SoftCanvas::LineTo(int x, int y) {
  DrawGdiLine(target_, {x_, y_}, {x, y}, Pen.Width, ColorToPixel(Pen.Color));
  x_ = x;
  y_ = y;
  Changed();
}

void SoftCanvas::TextOut(int x, int y, std::string_view text) {
  int width = 0;
  if (Glyphs)
    width = Glyphs(target_, Font, ColorToPixel(Font.Color), ColorToPixel(Brush.Color), x, y, text);
  MoveTo(x + width, y);
  Changed();
}

void SoftCanvas::FillRect(int left, int top, int right, int bottom) {
  target_.FillRect(left, top, right, bottom, ColorToPixel(Brush.Color));
  Changed();
}

}  // namespace winkit
