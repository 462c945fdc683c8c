/*
 * Answers density questions through the per-DPI user32 functions where the system has them, and
 * through the older system-wide ones where it does not. Each function pointer is looked up once,
 * on first use, and a null result is kept as well.
 */
#include "winkit/win32/dpi.h"

#include "winkit/win32/drawing.h"

namespace winkit {
namespace {

// Looked up at run time: the program also starts on Windows before 10.
template <typename Function>
Function User32Function(const char* name) {
  return reinterpret_cast<Function>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"user32.dll"), name)));
}

}  // namespace

int WindowPixelsPerInch(HWND window) {
  using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = User32Function<GetDpiForWindowFunction>("GetDpiForWindow");
  if (getDpiForWindow && window) {
    // Zero means the window handle was not valid; the screen's density then stands in.
    if (const UINT dpi = getDpiForWindow(window))
      return static_cast<int>(dpi);
  }
  return ScreenPixelsPerInch();
}

int SystemMetricAt(int index, int pixelsPerInch) {
  using MetricForDpiFunction = int(WINAPI*)(int, UINT);
  static const auto metricForDpi = User32Function<MetricForDpiFunction>("GetSystemMetricsForDpi");
  if (metricForDpi)
    return metricForDpi(index, static_cast<UINT>(pixelsPerInch));
  return ::GetSystemMetrics(index);
}

// Starting from an empty rectangle, the edges come out as frame thicknesses: left -8, top -31,
// right 8, bottom 8 would add 16 to the width and 39 to the height.
RECT FrameAt(DWORD style, DWORD exStyle, int pixelsPerInch) {
  using AdjustForDpiFunction = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = User32Function<AdjustForDpiFunction>("AdjustWindowRectExForDpi");
  RECT frame{0, 0, 0, 0};
  if (!adjustForDpi ||
      !adjustForDpi(&frame, style, FALSE, exStyle, static_cast<UINT>(pixelsPerInch))) {
    frame = {0, 0, 0, 0};
    ::AdjustWindowRectEx(&frame, style, FALSE, exStyle);
  }
  return frame;
}

}  // namespace winkit
