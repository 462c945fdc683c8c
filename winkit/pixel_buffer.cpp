/*
 * Builds, copies and fills 32-bit pictures. All pixel access goes through data_, which points into
 * own_ or at outside memory, so own_ has to be filled before data_ is taken from it.
 */
#include "winkit/pixel_buffer.h"

#include <algorithm>

namespace winkit {

PixelBuffer::PixelBuffer(int width, int height, std::uint32_t fill)
    : width_(std::max(width, 0)),
      height_(std::max(height, 0)),
      own_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill),
      data_(own_.data()) {}

// Reads through other.data_, since own_ is empty when other lies over outside memory.
PixelBuffer::PixelBuffer(const PixelBuffer& other)
    : width_(other.width_),
      height_(other.height_),
      own_(other.data_, other.data_ + static_cast<std::size_t>(width_) * height_),
      data_(own_.data()) {}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) {
  if (this != &other) {
    width_ = other.width_;
    height_ = other.height_;
    own_.assign(other.data_, other.data_ + static_cast<std::size_t>(width_) * height_);
    // assign may have moved the storage, and a target over outside memory lets go of it here.
    data_ = own_.data();
  }
  return *this;
}

void PixelBuffer::FillRect(std::int64_t left, std::int64_t top, std::int64_t right,
                           std::int64_t bottom, std::uint32_t pixel) {
  left = std::max<std::int64_t>(left, 0);
  top = std::max<std::int64_t>(top, 0);
  right = std::min<std::int64_t>(right, width_);
  bottom = std::min<std::int64_t>(bottom, height_);
  // std::fill needs a range that doesn't run backwards; an empty height simply runs no rows.
  if (left >= right)
    return;
  for (auto y = top; y < bottom; ++y) {
    std::uint32_t* row = data_ + y * width_;
    std::fill(row + left, row + right, pixel);
  }
}

}  // namespace winkit
