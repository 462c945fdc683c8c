/*
 * Keeps a picture in a DIB section selected into a memory DC, so that GDI draws into the same
 * memory Pixel reads. The constructor makes the DC, the DIB, the selection and the canvas in that
 * order and throws at the first failure. Reading and copying flush GDI's batch first, so that
 * earlier drawing has landed.
 */
#include "winkit/win32/bitmap.h"

#include "winkit/fault_seam.h"
#include "winkit/win32/win32_error.h"

BITMAPINFO winkit::TopDownDibInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}

TBitmap::TBitmap(int width, int height, int pixelsPerInch)
    : width_(width), height_(height), dc_(::CreateCompatibleDC(nullptr)) {
  if (!dc_)
    winkit::ThrowLastError("CreateCompatibleDC");
  const BITMAPINFO info = winkit::TopDownDibInfo(width, height);
  void* bits = nullptr;
  bitmap_.reset(::CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_)
    winkit::ThrowLastError("CreateDIBSection");
  bits_ = static_cast<std::uint32_t*>(bits);
  selected_.emplace(dc_.get(), bitmap_.get());
  if (!selected_->Selected())
    winkit::ThrowLastError("SelectObject");
  canvas_ = std::make_unique<TCanvas>(dc_.get());
  canvas_->Font.PixelsPerInch = pixelsPerInch;
  // The picture's own palette: a white ground and black type, whatever the
  // desktop's colour scheme makes of window text.
  canvas_->Font.Color = clBlack;
  canvas_->FillRect(0, 0, width, height);
}

std::uint32_t TBitmap::Pixel(int x, int y) const {
  ::GdiFlush();
  // Top-down 32-bit rows have no padding, so in a picture 10 wide (3, 2) is element 2 * 10 + 3 =
  // 23. The mask drops the byte that holds no colour; x and y must lie inside the picture.
  return bits_[static_cast<size_t>(y) * width_ + x] & 0xFFFFFF;
}

void TBitmap::Draw(HDC dc, int x, int y) const {
  ::GdiFlush();
  if (winkit::ShouldFail(winkit::FaultOp::Paint))
    winkit::ThrowInjectedFailure("BitBlt");
  if (!::BitBlt(dc, x, y, width_, height_, dc_.get(), 0, 0, SRCCOPY))
    winkit::ThrowLastError("BitBlt");
}
