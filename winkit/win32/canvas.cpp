/*
 * Draws lines, text and filled rectangles on a borrowed DC. Pen and Font are plain values that
 * callers may change freely; a GDI object is made from them only when a line or text needs it and
 * they differ from the last realised copy. A drawing call that GDI refuses throws, and Changed is
 * called only after the drawing has succeeded.
 */
#include "winkit/win32/canvas.h"

#include "winkit/fault_seam.h"
#include "winkit/utf8.h"
#include "winkit/win32/win32_error.h"

namespace winkit {

COLORREF ColorToRGB(TColor color) {
  if (IsSystemColor(color))
    return ::GetSysColor(SystemColorIndex(color));
  return static_cast<COLORREF>(color) & 0xFFFFFF;
}

int ScreenPixelsPerInch() {
  const WindowDc screen(nullptr);
  return ::GetDeviceCaps(screen.get(), LOGPIXELSY);
}

}  // namespace winkit

using winkit::FaultOp;
using winkit::GdiCanvas;
using winkit::ShouldFail;

GdiCanvas::GdiCanvas(HDC dc)
    : dc_(dc),
      originalPen_(::GetCurrentObject(dc, OBJ_PEN)),
      originalFont_(::GetCurrentObject(dc, OBJ_FONT)) {
  Font.PixelsPerInch = winkit::ScreenPixelsPerInch();
}

// Members are destroyed after this body, so the canvas's own pen and font are already out of the
// DC when they are deleted.
GdiCanvas::~GdiCanvas() {
  ::SelectObject(dc_, originalPen_);
  ::SelectObject(dc_, originalFont_);
}

void GdiCanvas::RealizePen() {
  // pen_ is empty until the first line, so a pen is made then even if Pen still equals the default
  // realizedPen_.
  if (pen_ && Pen == realizedPen_)
    return;
  if (ShouldFail(FaultOp::Pen))
    winkit::ThrowInjectedFailure("CreatePen");
  winkit::GdiObject<HPEN> pen(::CreatePen(PS_SOLID, Pen.Width, winkit::ColorToRGB(Pen.Color)));
  if (!pen)
    winkit::ThrowLastError("CreatePen");
  // On a throw the old pen stays selected, and pen_ and realizedPen_ stay as they were, so the
  // next line tries again.
  if (!::SelectObject(dc_, pen.get()))
    winkit::ThrowLastError("SelectObject");
  pen_ = std::move(pen);  // the previous pen is no longer selected: delete it
  realizedPen_ = Pen;
}

void GdiCanvas::RealizeFont() {
  if (font_ && Font == realizedFont_)
    return;
  if (ShouldFail(FaultOp::Font))
    winkit::ThrowInjectedFailure("CreateFontIndirect");
  LOGFONTW logFont{};
  logFont.lfHeight = Font.Height;
  logFont.lfWeight = Font.Bold ? FW_BOLD : FW_NORMAL;
  logFont.lfItalic = Font.Italic;
  logFont.lfUnderline = Font.Underline;
  logFont.lfStrikeOut = Font.StrikeOut;
  logFont.lfCharSet = static_cast<BYTE>(Font.Charset);
  const std::wstring face = winkit::Utf8ToWide(Font.Name);
  // Takes at most 31 characters; the zeroed structure supplies the terminator.
  face.copy(logFont.lfFaceName, LF_FACESIZE - 1);
  winkit::GdiObject<HFONT> font(::CreateFontIndirectW(&logFont));
  if (!font)
    winkit::ThrowLastError("CreateFontIndirect");
  if (!::SelectObject(dc_, font.get()))
    winkit::ThrowLastError("SelectObject");
  font_ = std::move(font);
  realizedFont_ = Font;
}

void GdiCanvas::MoveTo(int x, int y) {
  if (!::MoveToEx(dc_, x, y, nullptr))
    winkit::ThrowLastError("MoveToEx");
}

void GdiCanvas::LineTo(int x, int y) {
  RealizePen();
  if (!::LineTo(dc_, x, y))
    winkit::ThrowLastError("LineTo");
  Changed();
}

void GdiCanvas::TextOut(int x, int y, std::string_view text) {
  RealizeFont();
  const std::wstring wide = winkit::Utf8ToWide(text);
  const int length = static_cast<int>(wide.size());
  ::SetTextColor(dc_, winkit::ColorToRGB(Font.Color));
  ::SetBkColor(dc_, winkit::ColorToRGB(Brush.Color));
  ::SetBkMode(dc_, OPAQUE);
  if (!::ExtTextOutW(dc_, x, y, 0, nullptr, wide.c_str(), length, nullptr)) {
    winkit::ThrowLastError("ExtTextOut");
  }
  // Leaves the current position at the text's right end: text 40 wide drawn at x = 10 moves it to
  // 50.
  SIZE extent{};
  ::GetTextExtentPoint32W(dc_, wide.c_str(), length, &extent);
  ::MoveToEx(dc_, x + extent.cx, y, nullptr);
  Changed();
}

void GdiCanvas::FillRect(int left, int top, int right, int bottom) {
  if (ShouldFail(FaultOp::Fill))
    winkit::ThrowInjectedFailure("FillRect");
  winkit::GdiObject<HBRUSH> brush(::CreateSolidBrush(winkit::ColorToRGB(Brush.Color)));
  if (!brush)
    winkit::ThrowLastError("CreateSolidBrush");
  const RECT rect{left, top, right, bottom};
  if (!::FillRect(dc_, &rect, brush.get()))
    winkit::ThrowLastError("FillRect");
  Changed();
}
