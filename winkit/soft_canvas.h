// A canvas of our own over a 32-bit pixel buffer, for platforms without GDI.
// Lines are rasterised as GDI rasterises them (the end point left out, wide
// solid pens with GDI's round ends and joins), so a picture drawn here is
// the picture a Windows program draws, pixel for pixel.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "winkit/canvas_ops.h"
#include "winkit/graphics.h"

namespace winkit {

// Pixels as 0x00RRGGBB, rows top-down, no padding.
class PixelBuffer {
 public:
  PixelBuffer(int width, int height, std::uint32_t fill = 0xFFFFFF);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, std::uint32_t pixel) { pixels_[Index(x, y)] = pixel; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  const std::uint32_t* Data() const { return pixels_.data(); }

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }

  int width_, height_;
  std::vector<std::uint32_t> pixels_;
};

// Draws one line of text in the font with the top-left of its first cell at
// (x, y): the cells in cellColour, the glyphs over them in textColour; returns
// the text's width in pixels. Supplied by the backend, which knows the
// platform's fonts.
using GlyphRenderer =
    std::function<int(PixelBuffer& target, const TFont& font, std::uint32_t textColour,
                      std::uint32_t cellColour, int x, int y, std::string_view utf8)>;

class SoftCanvas : public CanvasOps {
 public:
  explicit SoftCanvas(PixelBuffer& target, int pixelsPerInch = kDesignPixelsPerInch);

  TPen Pen;
  TBrush Brush;
  TFont Font;
  // Called after each operation that changed the surface.
  std::function<void()> OnChange;
  // Measures and draws text; without one, TextOut fills nothing.
  GlyphRenderer Glyphs;

  int PixelsPerInch() const override { return Font.PixelsPerInch; }
  void SetPenWidth(int width) override { Pen.Width = width; }
  void SetPenColor(TColor color) override { Pen.Color = color; }
  void SetFontSize(int points) override { Font.SetSize(points); }
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view text) override;
  // Fills [left, right) × [top, bottom) with the brush colour.
  void FillRect(int left, int top, int right, int bottom);

 private:
  PixelBuffer& target_;
  int x_ = 0, y_ = 0;  // the current position
};

}  // namespace winkit
