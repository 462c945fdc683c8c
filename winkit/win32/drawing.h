// GDI as the drawing service under a picture's canvas: a 32-bit top-down DIB
// section, whose bits are the picture's pixels, selected into a memory DC,
// with pens and fonts made as GDI objects when the canvas's tools change.
#pragma once

#include <optional>

#include "winkit/peer.h"
#include "winkit/win32/handles.h"

namespace winkit {
// The RGB value a colour stands for now; scheme colours are looked up.
COLORREF ColorToRGB(TColor color);
// The screen's pixels per inch, which font point sizes are measured against.
int ScreenPixelsPerInch();
// The header of a 32-bit, top-down DIB of the given size.
inline BITMAPINFO TopDownDibInfo(int width, int height) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down rows
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  return info;
}
}  // namespace winkit

namespace winkit::win32 {

class GdiDrawing final : public DrawingPeer {
 public:
  GdiDrawing(int width, int height);
  GdiDrawing(const GdiDrawing&) = delete;
  GdiDrawing& operator=(const GdiDrawing&) = delete;
  ~GdiDrawing() override;

  PixelBuffer& Pixels() override { return pixels_; }
  // GDI may still hold drawing in its batch: done before the bits are read.
  void Finish() override { ::GdiFlush(); }
  void MoveTo(int x, int y) override;
  void LineTo(const TPen& pen, int x, int y) override;
  void TextOut(const TFont& font, const TBrush& brush, int x, int y,
               std::string_view text) override;
  void FillRect(const TBrush& brush, int left, int top, int right, int bottom) override;

 private:
  void UsePen(const TPen& pen);
  void UseFont(const TFont& font);

  // Declared in the order they are made, so that they go in reverse on every
  // path, a constructor failing half-way included: the pen and font are put
  // back, the DIB is put out of the DC, then freed, then the DC.
  MemoryDc dc_;
  std::uint32_t* bits_ = nullptr;
  GdiObject<HBITMAP> bitmap_;
  PixelBuffer pixels_;
  std::optional<SelectionScope> selected_;
  HGDIOBJ originalPen_ = nullptr, originalFont_ = nullptr;
  GdiObject<HPEN> pen_;
  GdiObject<HFONT> font_;
  TPen madePen_;
  TFont madeFont_;
};

}  // namespace winkit::win32
