// Stands in for the software canvas until winkit/soft_canvas.cpp is in the
// tree: thin lines and square-brushed wide ones, no GDI exactness. The build
// leaves this file out once the real canvas is there.
#include <cstdlib>

#include "winkit/soft_canvas.h"

namespace winkit {

// Swaps the red and blue bytes: a TColor holds red lowest, a pixel holds it highest, so 0x0000FF
// becomes 0xFF0000. Of the system colours, index 15 is light grey and the rest are black.
std::uint32_t ColorToPixel(TColor color) {
  if (IsSystemColor(color))
    return SystemColorIndex(color) == 15 ? 0xF0F0F0 : 0;
  const auto bgr = static_cast<std::uint32_t>(color);
  return (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
}

PixelBuffer::PixelBuffer(int width, int height, std::uint32_t fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

SoftCanvas::SoftCanvas(PixelBuffer& target, int pixelsPerInch) : target_(target) {
  Font.PixelsPerInch = pixelsPerInch;
}

void SoftCanvas::MoveTo(int x, int y) {
  x_ = x;
  y_ = y;
}

// Steps from the pen's position by Bresenham's method and leaves the end point itself unstamped,
// so a line of no length draws nothing.
void SoftCanvas::LineTo(int x, int y) {
  const std::uint32_t pixel = ColorToPixel(Pen.Color);
  const int dx = std::abs(x - x_), dy = -std::abs(y - y_);
  const int sx = x_ < x ? 1 : -1, sy = y_ < y ? 1 : -1;
  int error = dx + dy, px = x_, py = y_;
  // The brush reaches `half` pixels up and left and the rest down and right: width 3 covers -1 to
  // 1, width 4 covers -1 to 2.
  const int half = (Pen.Width - 1) / 2;
  while (px != x || py != y) {
    for (int oy = -half; oy < Pen.Width - half; ++oy) {
      for (int ox = -half; ox < Pen.Width - half; ++ox) {
        if (target_.Contains(px + ox, py + oy))
          target_.Set(px + ox, py + oy, pixel);
      }
    }
    // Both tests use the error from before either step, so one round can move diagonally. From
    // (0,0) to (2,1) the error starts at 1, and the stamps fall on (0,0) and (1,1).
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      px += sx;
    }
    if (twice <= dx) {
      error += dx;
      py += sy;
    }
  }
  x_ = x;
  y_ = y;
  if (OnChange)
    OnChange();
}

// The pen ends at the right of the text, by the width the renderer reports; with no renderer
// nothing is drawn and the width is 0.
void SoftCanvas::TextOut(int x, int y, std::string_view text) {
  int width = 0;
  if (Glyphs)
    width = Glyphs(target_, Font, ColorToPixel(Font.Color), ColorToPixel(Brush.Color), x, y, text);
  x_ = x + width;
  y_ = y;
  if (OnChange)
    OnChange();
}

// The right and bottom edges are excluded, and pixels outside the target are skipped.
void SoftCanvas::FillRect(int left, int top, int right, int bottom) {
  const std::uint32_t pixel = ColorToPixel(Brush.Color);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      if (target_.Contains(x, y))
        target_.Set(x, y, pixel);
    }
  }
  if (OnChange)
    OnChange();
}

}  // namespace winkit
