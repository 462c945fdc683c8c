/*
 * Copies a screen rectangle through a DIB section into a vector of pixels; a window's client area
 * is first mapped to screen coordinates, and a failed step returns an empty shot.
 */
#include "bench/screen.h"

#include <algorithm>

#include "winkit/win32/bitmap.h"
#include "winkit/win32/handles.h"

namespace bench {

ScreenShot ScreenShot::Of(const RECT& area) {
  ScreenShot shot;
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (width <= 0 || height <= 0)
    return shot;

  const winkit::WindowDc screen(nullptr);
  const winkit::MemoryDc memory(::CreateCompatibleDC(screen.get()));
  const BITMAPINFO info = winkit::TopDownDibInfo(width, height);
  void* bits = nullptr;
  const winkit::GdiObject<HBITMAP> bitmap(
      ::CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits)
    return shot;
  {
    const winkit::SelectionScope selected(memory.get(), bitmap.get());
    if (!::BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY)) {
      return shot;
    }
    ::GdiFlush();
  }
  // Set only after the copy succeeded, so a failed shot keeps zero size.
  shot.width_ = width;
  shot.height_ = height;
  // GDI may batch drawing, so these bits are read only after the flush, and while the bitmap still
  // owns them.
  const auto* first = static_cast<const std::uint32_t*>(bits);
  shot.pixels_.assign(first, first + static_cast<size_t>(width) * height);
  // Clears the unused top byte so that Count can compare whole values with 0x00RRGGBB.
  for (auto& pixel : shot.pixels_)
    pixel &= 0xFFFFFF;
  return shot;
}

ScreenShot ScreenShot::OfClient(HWND window) {
  RECT client{};
  if (!::GetClientRect(window, &client))
    return {};
  ::MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  return Of(client);
}

int ScreenShot::Count(std::uint32_t color) const {
  return static_cast<int>(std::count(pixels_.begin(), pixels_.end(), color));
}

}  // namespace bench
