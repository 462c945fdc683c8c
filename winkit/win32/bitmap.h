// TBitmap: an off-screen picture in a 32-bit DIB section, white when made,
// with a canvas that draws into it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "winkit/win32/canvas.h"

namespace winkit {
// The header of a 32-bit, top-down DIB of the given size.
BITMAPINFO TopDownDibInfo(int width, int height);
}  // namespace winkit

class TBitmap {
 public:
  // A white picture; pixelsPerInch is the density it is shown at, the
  // screen's unless given.
  TBitmap(int width, int height, int pixelsPerInch);
  TBitmap(int width, int height) : TBitmap(width, height, winkit::ScreenPixelsPerInch()) {}
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;
  ~TBitmap() = default;

  int Width() const { return width_; }
  int Height() const { return height_; }
  TCanvas& Canvas() { return *canvas_; }

  // The pixel at (x, y) as 0x00RRGGBB, read straight from the DIB's memory.
  std::uint32_t Pixel(int x, int y) const;
  // Copies the picture to dc with its top-left at (x, y).
  void Draw(HDC dc, int x, int y) const;

 private:
  // Declared in the order they are made, so that they go in reverse on every
  // path, a constructor failing half-way included: the canvas puts back its
  // pen and font, the DIB is put out of the DC, then freed, then the DC.
  int width_, height_;
  winkit::MemoryDc dc_;
  winkit::GdiObject<HBITMAP> bitmap_;
  std::uint32_t* bits_ = nullptr;
  std::optional<winkit::SelectionScope> selected_;
  std::unique_ptr<TCanvas> canvas_;
};
