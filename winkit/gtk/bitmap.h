// TBitmap: an off-screen picture in a 32-bit pixel buffer, white when made,
// with a canvas that draws into it.
#pragma once

#include <cstdint>

#include "winkit/gtk/canvas.h"

class TBitmap {
 public:
  TBitmap(int width, int height, int pixelsPerInch = winkit::kDesignPixelsPerInch);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return pixels_.Width(); }
  int Height() const { return pixels_.Height(); }
  TCanvas& Canvas() { return canvas_; }
  const winkit::PixelBuffer& Pixels() const { return pixels_; }

  // The pixel at (x, y) as 0x00RRGGBB.
  std::uint32_t Pixel(int x, int y) const { return pixels_.At(x, y); }

 private:
  winkit::PixelBuffer pixels_;
  TCanvas canvas_;
};
