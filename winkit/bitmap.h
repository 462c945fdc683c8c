// TBitmap: an off-screen picture of 32-bit pixels, white when made, and the
// canvas that draws on it through the platform's drawing service.
#pragma once

#include <cstdint>
#include <memory>

#include "winkit/canvas.h"
#include "winkit/graphics.h"
#include "winkit/peer.h"

class TBitmap {
 public:
  // Drawn by the platform in use, shown at `pixelsPerInch`.
  TBitmap(int width, int height, int pixelsPerInch = winkit::kDesignPixelsPerInch);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  int Width() const { return drawing_->Pixels().Width(); }
  int Height() const { return drawing_->Pixels().Height(); }
  TCanvas& Canvas() { return canvas_; }
  // Everything drawn so far.
  const winkit::PixelBuffer& Pixels() const {
    drawing_->Finish();
    return drawing_->Pixels();
  }
  // The pixel at (x, y) as 0x00RRGGBB.
  std::uint32_t Pixel(int x, int y) const { return Pixels().At(x, y) & 0xFFFFFF; }

 private:
  // The canvas goes first, then the drawing service it draws through.
  std::unique_ptr<winkit::DrawingPeer> drawing_;
  TCanvas canvas_;
};
