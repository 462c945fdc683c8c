// What the screen shows, read back through the screen's device context as
// any program could: the proof that a window has really been painted.
#pragma once

#include <cstdint>
#include <vector>

#include "winkit/win32/win32_api.h"

namespace bench {

class ScreenShot {
 public:
  // What the screen shows in `area` (screen coordinates) now.
  static ScreenShot Of(const RECT& area);
  // The client area of `window` as it is on the screen now.
  static ScreenShot OfClient(HWND window);

  int Width() const { return width_; }
  int Height() const { return height_; }
  // 0x00RRGGBB.
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  int Count(std::uint32_t color) const;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

inline std::uint32_t Rgb(COLORREF color) {
  return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

}  // namespace bench
