// Pixels as they are on the screen, read back with GDI the way any other
// program could, and compared with pictures rendered in this process.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/polling.h"
#include "winkit/win32/win32_api.h"

class TBitmap;

namespace wintest {

// A rectangle of 0x00RRGGBB pixels, top row first.
class Pixels {
 public:
  Pixels() = default;
  Pixels(int width, int height, std::uint32_t fill = 0);

  // What the screen shows in `area` (screen coordinates) right now.
  static Pixels FromScreen(const RECT& area);
  static Pixels FromBitmap(const TBitmap& bitmap);
  // What `draw` paints on a 32-bit bitmap of this size that starts black.
  static Pixels Drawn(int width, int height, const std::function<void(HDC)>& draw);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t At(int x, int y) const { return data_[static_cast<size_t>(y) * width_ + x]; }
  void Set(int x, int y, std::uint32_t color) {
    data_[static_cast<size_t>(y) * width_ + x] = color;
  }
  // The pixels of [left, right) × [top, bottom), which must lie inside.
  Pixels Crop(const RECT& area) const;
  int Count(std::uint32_t color) const;

  bool operator==(const Pixels&) const = default;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> data_;
};

// `icon` at its own size on a `background` of width × height: an icon of
// another size would not fill it, or would be cut off.
Pixels IconOn(HICON icon, int width, int height, std::uint32_t background = 0);

// Empty when equal; otherwise how many pixels differ and where the first
// one is, for a failure message.
std::string Difference(const Pixels& expected, const Pixels& actual);

// Polls the screen until `area` shows `expected` (a repaint may be on its
// way), or until what it shows passes `good`; returns the last capture,
// which the caller then checks.
Pixels WaitForScreen(const RECT& area, const Pixels& expected,
                     std::chrono::milliseconds timeout = kPatience);
Pixels WaitForScreen(const RECT& area, const std::function<bool(const Pixels&)>& good,
                     std::chrono::milliseconds timeout = kPatience);

// Writes the pixels as a .bmp into the temporary folder, for a person to look
// at after a failure; returns the file's path.
std::wstring SaveBitmapFile(const Pixels& pixels, const std::wstring& name);

}  // namespace wintest
