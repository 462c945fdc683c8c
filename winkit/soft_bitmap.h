// TBitmap and TCanvas where the platform has no drawing service of its own
// to match GDI (GTK, the browser): an off-screen picture in a 32-bit pixel
// buffer, white when made, and the software canvas drawing into it exactly
// as GDI draws, with the platform's glyphs for text.
#pragma once

#include <cstdint>

#include "winkit/fault_seam.h"
#include "winkit/soft_canvas.h"

namespace winkit {

// The glyph renderer the canvas draws text with on this platform; each
// backend defines it. Its face is looked up at the first text drawn, so a
// missing or damaged face fails that text alone.
GlyphRenderer PlatformGlyphs();

}  // namespace winkit

class TCanvas : public winkit::FaultSeamCanvas<winkit::SoftCanvas> {
 public:
  TCanvas(winkit::PixelBuffer& target, int pixelsPerInch);
};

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
