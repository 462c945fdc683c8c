// TBitmap: an off-screen picture in a 32-bit DIB section, white when made,
// with a canvas that draws into it.
#pragma once

#include <cstdint>
#include <memory>

#include "winkit/win32/canvas.h"

namespace winkit {
// The header of a 32-bit, top-down DIB of the given size.
BITMAPINFO TopDownDibInfo(int width, int height);
}  // namespace winkit

class TBitmap {
 public:
  TBitmap(int width, int height);
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;
  ~TBitmap();

  int Width() const { return width_; }
  int Height() const { return height_; }
  TCanvas& Canvas() { return *canvas_; }

  // The pixel at (x, y) as 0x00RRGGBB, read straight from the DIB's memory.
  std::uint32_t Pixel(int x, int y) const;
  // Copies the picture to dc with its top-left at (x, y).
  void Draw(HDC dc, int x, int y) const;

 private:
  int width_, height_;
  winkit::MemoryDc dc_;
  winkit::GdiObject<HBITMAP> bitmap_;
  std::uint32_t* bits_ = nullptr;
  HGDIOBJ originalBitmap_ = nullptr;
  std::unique_ptr<TCanvas> canvas_;
};
