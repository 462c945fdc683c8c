// A 32-bit picture in memory, the surface pictures are drawn on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace winkit {

// Pixels as 0x00RRGGBB, rows top-down, no padding. The memory is the
// buffer's own, or memory a drawing service keeps (a DIB section's bits),
// which must then outlive the buffer.
class PixelBuffer {
 public:
  // A size below zero counts as zero.
  PixelBuffer(int width, int height, std::uint32_t fill = 0xFFFFFF);
  // Over `memory`, which holds width × height pixels. Inline: a program
  // whose pictures are a drawing service's memory links none of the rest.
  PixelBuffer(int width, int height, std::uint32_t* memory)
      : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), data_(memory) {}
  // A copy always has memory of its own.
  PixelBuffer(const PixelBuffer& other);
  PixelBuffer& operator=(const PixelBuffer& other);

  int Width() const { return width_; }
  int Height() const { return height_; }
  std::uint32_t At(int x, int y) const { return data_[Index(x, y)]; }
  void Set(int x, int y, std::uint32_t pixel) { data_[Index(x, y)] = pixel; }
  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
  const std::uint32_t* Data() const { return data_; }
  std::uint32_t* Data() { return data_; }

  // Sets the pixels of [left, right) × [top, bottom) that lie on the
  // buffer; takes any coordinates.
  void FillRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                std::uint32_t pixel);

 private:
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_, height_;
  std::vector<std::uint32_t> own_;
  std::uint32_t* data_;
};

}  // namespace winkit
