/*
 * Does the work of a press in plain Win32 calls, as the yardstick for the program's own press. The
 * constructor makes a memory picture, a font and a shown window. Click sends WM_COMMAND, which
 * Procedure hands to Press; Press draws into the memory picture and invalidates its place in the
 * window. The later WM_PAINT only copies the picture, and Pixel reads it straight from the
 * bitmap's memory.
 */
#include "bench/press_baseline.h"

#include "bench/bench_common.h"
#include "plot/function_plot.h"
#include "winkit/graphics.h"
#include "winkit/win32/drawing.h"

namespace bench {
namespace {

constexpr wchar_t kClassName[] = L"PressBaseline";
// Where the picture sits in the window's client area, as in the program.
constexpr int kPictureLeft = 4, kPictureTop = 0;

}  // namespace

// The objects first selected in the DC are kept, because GDI objects should not be deleted while
// selected and the destructor needs something to put in their place.
PressBaseline::PressBaseline(int left, int top, int width, int height)
    : width_(width), height_(height), dc_(::CreateCompatibleDC(nullptr)) {
  const BITMAPINFO info = winkit::TopDownDibInfo(width, height);
  void* bits = nullptr;
  bitmap_.reset(::CreateDIBSection(dc_.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap_ || !bits)
    throw BrokenMeasurement("cannot make the baseline's DIB section");
  // The memory belongs to the bitmap, so this pointer is valid only as long as bitmap_ is.
  bits_ = static_cast<const std::uint32_t*>(bits);
  originalBitmap_ = ::SelectObject(dc_.get(), bitmap_.get());
  ::PatBlt(dc_.get(), 0, 0, width, height, WHITENESS);
  // Widening char by char is right for ASCII text only.
  for (const char* c = plot::kCaption; *c; ++c)
    caption_.push_back(static_cast<wchar_t>(*c));
  // A negative height asks CreateFontW for the height of the characters rather than of the whole
  // cell.
  const int fontHeight =
      -winkit::PointsToPixels(plot::kCaptionPoints, winkit::ScreenPixelsPerInch());
  font_.reset(::CreateFontW(fontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH,
                            L"MS Sans Serif"));
  if (!font_)
    throw BrokenMeasurement("cannot make the baseline's font");
  originalFont_ = ::SelectObject(dc_.get(), font_.get());
  originalPen_ = ::GetCurrentObject(dc_.get(), OBJ_PEN);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = &Procedure;
  windowClass.hInstance = ::GetModuleHandleW(nullptr);
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  ::RegisterClassExW(&windowClass);
  // The client area is 8 wider and 40 taller than the picture: 544 by 337 for one of 536 by 297.
  // AdjustWindowRectEx moves left and top below zero, hence the differences as outer size.
  RECT frame{0, 0, kPictureLeft + width + 4, kPictureTop + height + 40};
  ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
  // Procedure already runs during this call, before window_ is set; `this` reaches it through
  // WM_NCCREATE.
  window_ = ::CreateWindowExW(0, kClassName, L"Press baseline", WS_OVERLAPPEDWINDOW, left, top,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                              windowClass.hInstance, this);
  if (!window_)
    throw BrokenMeasurement("cannot open the baseline's window");
  ::ShowWindow(window_, SW_SHOWNOACTIVATE);
  ::UpdateWindow(window_);
}

// The window goes first, since a class cannot be unregistered while a window of it exists.
PressBaseline::~PressBaseline() {
  if (window_)
    ::DestroyWindow(window_);
  ::UnregisterClassW(kClassName, ::GetModuleHandleW(nullptr));
  ::SelectObject(dc_.get(), originalPen_);
  ::SelectObject(dc_.get(), originalFont_);
  ::SelectObject(dc_.get(), originalBitmap_);
}

LRESULT CALLBACK PressBaseline::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Null for messages that arrive before WM_NCCREATE; those fall through to DefWindowProcW.
  auto* self = reinterpret_cast<PressBaseline*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self && message == WM_PAINT) {
    self->Paint();
    return 0;
  }
  // Any WM_COMMAND counts as a press; its parameters are not looked at.
  if (self && message == WM_COMMAND) {
    self->Press();
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

void PressBaseline::Paint() {
  PAINTSTRUCT paint{};
  // BeginPaint also validates the update region; without it WM_PAINT would keep coming.
  HDC dc = ::BeginPaint(window_, &paint);
  ::BitBlt(dc, kPictureLeft, kPictureTop, width_, height_, dc_.get(), 0, 0, SRCCOPY);
  ::EndPaint(window_, &paint);
}

// The new pen is selected before pen_ gives up the old one, so the old one is no longer in use by
// then.
void PressBaseline::UsePen(int width, COLORREF color) {
  winkit::GdiObject<HPEN> pen(::CreatePen(PS_SOLID, width, color));
  ::SelectObject(dc_.get(), pen.get());
  pen_ = std::move(pen);
}

// The picture is not cleared first; a further press draws the same lines over the earlier ones.
void PressBaseline::Press() {
  HDC dc = dc_.get();
  const int middle = height_ / 2;
  UsePen(1, RGB(0, 0, 0));
  ::MoveToEx(dc, 0, middle, nullptr);
  ::LineTo(dc, width_, middle);
  ::MoveToEx(dc, plot::kAxisColumn, 0, nullptr);
  ::LineTo(dc, plot::kAxisColumn, height_);

  UsePen(2, RGB(0, 0, 255));
  ::MoveToEx(dc, plot::kAxisColumn, middle, nullptr);
  // Runs to width_ itself, one past the last column, so that the curve reaches the right edge; GDI
  // clips what lies outside.
  for (int i = plot::kAxisColumn; i <= width_; ++i)
    ::LineTo(dc, i, plot::CurveRow(i, width_, height_));

  ::SetTextColor(dc, ::GetSysColor(COLOR_WINDOWTEXT));
  ::SetBkColor(dc, RGB(255, 255, 255));
  ::SetBkMode(dc, OPAQUE);
  ::ExtTextOutW(dc, plot::kCaptionLeft, plot::kCaptionTop, 0, nullptr, caption_.c_str(),
                static_cast<UINT>(caption_.size()), nullptr);

  // In client coordinates, hence the picture's offset. FALSE leaves the background unerased, as
  // Paint covers the whole picture.
  const RECT picture{kPictureLeft, kPictureTop, kPictureLeft + width_, kPictureTop + height_};
  ::InvalidateRect(window_, &picture, FALSE);
}

// Sent from the window's own thread, this calls Procedure directly and returns once Press is done,
// with the repaint still pending.
void PressBaseline::Click() {
  ::SendMessageW(window_, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), 0);
}

// GDI may batch drawing calls, so they are flushed before the memory is read. The caller keeps x
// and y inside the picture.
std::uint32_t PressBaseline::Pixel(int x, int y) const {
  ::GdiFlush();
  // Rows follow each other without padding: at width 536, x 2 and y 1 give index 538. The mask
  // drops the unused top byte.
  return bits_[static_cast<size_t>(y) * width_ + x] & 0xFFFFFF;
}

}  // namespace bench
