// Pictures as any backend's screen gives them back, compared pixel for pixel.
// Header-only, so that the bench's driver can share it without the suite.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace suite {

// [left, right) × [top, bottom).
struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool Empty() const { return right <= left || bottom <= top; }
  bool Contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
  Rect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  bool operator==(const Rect&) const = default;
};

inline Rect Intersection(const Rect& a, const Rect& b) {
  const Rect both{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                  std::min(a.bottom, b.bottom)};
  return both.Empty() ? Rect{} : both;
}

inline std::string Describe(const Rect& rect) {
  return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ")-(" +
         std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + ")";
}

// 0x00RRGGBB pixels, rows top-down.
class Pixels {
 public:
  Pixels() = default;
  Pixels(int width, int height, std::uint32_t fill = 0)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}
  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void Set(int x, int y, std::uint32_t pixel) {
    pixels_[static_cast<size_t>(y) * width_ + x] = pixel;
  }
  // The part `part`, which must lie inside.
  Pixels Crop(const Rect& part) const {
    Pixels cropped(part.Width(), part.Height());
    for (int y = 0; y < part.Height(); ++y) {
      for (int x = 0; x < part.Width(); ++x)
        cropped.Set(x, y, At(part.left + x, part.top + y));
    }
    return cropped;
  }
  bool operator==(const Pixels&) const = default;

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// "" when equal; otherwise how many pixels differ and where the first is.
inline std::string Difference(const Pixels& expected, const Pixels& shown) {
  if (expected.Width() != shown.Width() || expected.Height() != shown.Height()) {
    return "size " + std::to_string(shown.Width()) + "x" + std::to_string(shown.Height()) +
           " instead of " + std::to_string(expected.Width()) + "x" +
           std::to_string(expected.Height());
  }
  int count = 0, firstX = -1, firstY = -1;
  for (int y = 0; y < shown.Height(); ++y) {
    for (int x = 0; x < shown.Width(); ++x) {
      if (shown.At(x, y) != expected.At(x, y) && count++ == 0) {
        firstX = x;
        firstY = y;
      }
    }
  }
  if (count == 0)
    return "";
  char first[96];
  std::snprintf(first, sizeof first, "; the first at (%d, %d) is %06X instead of %06X", firstX,
                firstY, static_cast<unsigned>(shown.At(firstX, firstY)),
                static_cast<unsigned>(expected.At(firstX, firstY)));
  return std::to_string(count) + " pixels differ" + first;
}

// Writes a binary PPM into the temporary folder for a look after a failure;
// returns its path.
inline std::string SavePicture(const Pixels& pixels, const std::string& name) {
  const std::string path = (std::filesystem::temp_directory_path() / (name + ".ppm")).string();
  if (FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fprintf(file, "P6\n%d %d\n255\n", pixels.Width(), pixels.Height());
    for (int y = 0; y < pixels.Height(); ++y) {
      for (int x = 0; x < pixels.Width(); ++x) {
        const std::uint32_t p = pixels.At(x, y);
        const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                      static_cast<unsigned char>(p >> 8),
                                      static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, file);
      }
    }
    std::fclose(file);
  }
  return path;
}

// The smallest rectangle holding every pixel that is not `colour`.
inline Rect BoundsOfAllBut(const Pixels& pixels, std::uint32_t colour) {
  Rect bounds{pixels.Width(), pixels.Height(), 0, 0};
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) {
      if (pixels.At(x, y) != colour) {
        bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x + 1),
                  std::max(bounds.bottom, y + 1)};
      }
    }
  }
  return bounds;
}

// Long enough for a cold start under Wine on a busy machine.
inline constexpr std::chrono::milliseconds kPatience{10000};

// Long enough for a program's accessibility tree to come up, or a screen
// reader to get to an event, on a two-core machine busy with a build and
// other tests: the accessibility bus starts with the first program that asks
// for it. Only a failing test waits this long.
inline constexpr std::chrono::milliseconds kTreePatience{90000};

// Polls `done` until it holds or `timeout` has passed: a slow machine only
// makes the tests slower. Returns its last answer.
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = kPatience) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline)
      return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

}  // namespace suite
