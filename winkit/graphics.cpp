/*
 * Scales integers by a ratio, with the product held in 64 bits, and turns points into pixels that
 * way.
 */
#include "winkit/graphics.h"

#include <cstdint>
#include <cstdlib>

namespace winkit {

int ScaleRounded(int v, int numerator, int denominator) {
  if (denominator == 0)
    return -1;  // as MulDiv does for a zero divisor
  const std::int64_t product = std::int64_t{v} * numerator;
  const std::int64_t half = std::llabs(denominator) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  // Works on magnitudes because division truncates toward zero: -5 * 1 / 2 gives (5 + 1) / 2 = 3,
  // then -3.
  const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int PointsToPixels(int points, int pixelsPerInch) {
  return ScaleRounded(points, pixelsPerInch, 72);
}

}  // namespace winkit
