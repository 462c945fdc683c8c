#include "bench/screen.h"

#include <algorithm>

#include "winkit/handles.h"

namespace bench {

ScreenShot ScreenShot::OfClient(HWND window) {
  ScreenShot shot;
  RECT client{};
  if (!::GetClientRect(window, &client) || client.right <= 0 || client.bottom <= 0) return shot;
  POINT origin{0, 0};
  ::ClientToScreen(window, &origin);

  const winkit::WindowDc screen(nullptr);
  const winkit::MemoryDc memory(::CreateCompatibleDC(screen.get()));
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = client.right;
  info.bmiHeader.biHeight = -client.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  const winkit::GdiObject<HBITMAP> bitmap(
      ::CreateDIBSection(memory.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) return shot;
  {
    const winkit::SelectionScope selected(memory.get(), bitmap.get());
    if (!::BitBlt(memory.get(), 0, 0, client.right, client.bottom, screen.get(), origin.x,
                  origin.y, SRCCOPY)) {
      return shot;
    }
    ::GdiFlush();
  }
  shot.width_ = client.right;
  shot.height_ = client.bottom;
  const auto* first = static_cast<const std::uint32_t*>(bits);
  shot.pixels_.assign(first, first + static_cast<size_t>(shot.width_) * shot.height_);
  for (auto& pixel : shot.pixels_) pixel &= 0xFFFFFF;
  return shot;
}

int ScreenShot::Count(std::uint32_t color) const {
  return static_cast<int>(std::count(pixels_.begin(), pixels_.end(), color));
}

}  // namespace bench
