/*
 * Draws lines, text and filled rectangles with GDI into a memory bitmap whose pixels can also be
 * reached directly. The constructor ties a memory DC, a DIB section and a pixel buffer to the same
 * bits, so what GDI draws appears in the buffer. LineTo and TextOut select the pen or font they
 * are given, keep it for later calls and make a new one when its description differs. GDI may
 * batch its work, so Finish comes before the pixels are read.
 */
#include "winkit/win32/drawing.h"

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

namespace winkit::win32 {

namespace {

// A 32-bit top-down DIB section of the size for `dc`; its bits in `bits`.
[[gnu::always_inline]] inline HBITMAP MakeDib(HDC dc, int width, int height, std::uint32_t*& bits) {
  // The constructor makes the DC in its initialiser list, so this is the first place where its
  // failure can be noticed.
  if (!dc)
    ThrowLastError("CreateCompatibleDC");
  const BITMAPINFO info = TopDownDibInfo(width, height);
  void* memory = nullptr;
  HBITMAP dib = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
  if (!dib)
    ThrowLastError("CreateDIBSection");
  bits = static_cast<std::uint32_t*>(memory);
  return dib;
}

}  // namespace

GdiDrawing::GdiDrawing(int width, int height)
    : dc_(::CreateCompatibleDC(nullptr)),
      bitmap_(MakeDib(dc_.get(), width, height, bits_)),
      pixels_(width, height, bits_) {
  selected_.emplace(dc_.get(), bitmap_.get());
  if (!selected_->Selected())
    ThrowLastError("SelectObject");
  // Kept for the destructor: the DC's own pen and font must be selected again before ours can be
  // deleted.
  originalPen_ = ::GetCurrentObject(dc_.get(), OBJ_PEN);
  originalFont_ = ::GetCurrentObject(dc_.get(), OBJ_FONT);
}

GdiDrawing::~GdiDrawing() {
  if (originalPen_)
    ::SelectObject(dc_.get(), originalPen_);
  if (originalFont_)
    ::SelectObject(dc_.get(), originalFont_);
}

void GdiDrawing::UsePen(const TPen& pen) {
  // madePen_ describes a real pen only once pen_ holds one, so pen_ is tested first.
  if (pen_ && pen == madePen_)
    return;
  GdiObject<HPEN> made(::CreatePen(PS_SOLID, pen.Width, ColorToRGB(pen.Color)));
  if (!made)
    ThrowLastError("CreatePen");
  if (!::SelectObject(dc_.get(), made.get()))
    ThrowLastError("SelectObject");
  pen_ = std::move(made);  // the previous pen is no longer selected: delete it
  madePen_ = pen;
}

void GdiDrawing::UseFont(const TFont& font) {
  if (font_ && font == madeFont_)
    return;
  LOGFONTW logFont{};
  logFont.lfHeight = font.Height;
  logFont.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
  logFont.lfItalic = font.Italic;
  logFont.lfUnderline = font.Underline;
  logFont.lfStrikeOut = font.StrikeOut;
  logFont.lfCharSet = static_cast<BYTE>(font.Charset);
  // At most 31 characters are copied into the zeroed structure, so a longer name is cut and still
  // ends in a null.
  Utf8ToWide(font.Name).copy(logFont.lfFaceName, LF_FACESIZE - 1);
  GdiObject<HFONT> made(::CreateFontIndirectW(&logFont));
  if (!made)
    ThrowLastError("CreateFontIndirect");
  if (!::SelectObject(dc_.get(), made.get()))
    ThrowLastError("SelectObject");
  font_ = std::move(made);
  madeFont_ = font;
}

void GdiDrawing::MoveTo(int x, int y) {
  if (!::MoveToEx(dc_.get(), x, y, nullptr))
    ThrowLastError("MoveToEx");
}

void GdiDrawing::LineTo(const TPen& pen, int x, int y) {
  UsePen(pen);
  if (!::LineTo(dc_.get(), x, y))
    ThrowLastError("LineTo");
}

void GdiDrawing::TextOut(const TFont& font, const TBrush& brush, int x, int y,
                         std::string_view text) {
  UseFont(font);
  const std::wstring wide = Utf8ToWide(text);
  const int length = static_cast<int>(wide.size());
  ::SetTextColor(dc_.get(), ColorToRGB(font.Color));
  ::SetBkColor(dc_.get(), ColorToRGB(brush.Color));
  ::SetBkMode(dc_.get(), OPAQUE);
  if (!::ExtTextOutW(dc_.get(), x, y, 0, nullptr, wide.c_str(), length, nullptr))
    ThrowLastError("ExtTextOut");
  // Leaves the current position at the end of the text, where a following LineTo starts: text 40
  // pixels wide drawn at x = 10 leaves it at 50.
  SIZE extent{};
  ::GetTextExtentPoint32W(dc_.get(), wide.c_str(), length, &extent);
  ::MoveToEx(dc_.get(), x + extent.cx, y, nullptr);
}

void GdiDrawing::FillRect(const TBrush& brush, int left, int top, int right, int bottom) {
  // GDI leaves out the right and bottom edges: 0, 0, 10, 10 fills 10 by 10 pixels.
  const GdiObject<HBRUSH> solid(::CreateSolidBrush(ColorToRGB(brush.Color)));
  if (!solid)
    ThrowLastError("CreateSolidBrush");
  const RECT rect{left, top, right, bottom};
  if (!::FillRect(dc_.get(), &rect, solid.get()))
    ThrowLastError("FillRect");
}

}  // namespace winkit::win32
