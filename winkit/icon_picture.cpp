#include "winkit/icon_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace icon {
namespace {

constexpr int kBadPixel = -2;

int PixelValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c == '.')
    return kTransparent;
  return kBadPixel;
}

std::string Describe(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x21 && byte < 0x7F)
    return std::string("'") + c + "'";
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return hex;
}

}  // namespace

IconSourceError::IconSourceError(int line, const std::string& message)
    : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}

IconPicture ParseIconSource(std::string_view text) {
  IconPicture picture;
  int rows = 0;
  int line_number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);

    const bool filler = line.empty() || line.front() == '#';
    if (filler && (rows == 0 || rows == kIconSide))
      continue;
    if (rows == kIconSide) {
      throw IconSourceError(
          line_number, "unexpected text after the " + std::to_string(kIconSide) + " picture rows");
    }
    if (filler) {
      throw IconSourceError(line_number, "expected picture row " + std::to_string(rows + 1) +
                                             " of " + std::to_string(kIconSide) + ", found " +
                                             (line.empty() ? "a blank line" : "a comment"));
    }
    if (line.size() != kIconSide) {
      throw IconSourceError(line_number, "row has " + std::to_string(line.size()) +
                                             " characters, expected " + std::to_string(kIconSide));
    }
    for (int x = 0; x < kIconSide; ++x) {
      const int value = PixelValue(line[x]);
      if (value == kBadPixel) {
        throw IconSourceError(line_number, "bad pixel " + Describe(line[x]) + " in column " +
                                               std::to_string(x + 1) + "; use 0-9, a-f or '.'");
      }
      picture.pixels[rows * kIconSide + x] = static_cast<std::int8_t>(value);
    }
    ++rows;
  }
  if (rows < kIconSide) {
    throw IconSourceError(line_number + 1, "expected picture row " + std::to_string(rows + 1) +
                                               " of " + std::to_string(kIconSide) +
                                               ", found end of text");
  }
  return picture;
}

namespace {

// How much of drawn column (or row) `k` the target's pixel `t` covers, in
// target pixels, where a target pixel spans kIconSide / side drawn ones.
double Coverage(int t, int k, int side) {
  const double step = static_cast<double>(kIconSide) / side;
  return std::max(0.0, std::min(k + 1.0, (t + 1) * step) - std::max(double(k), t * step)) / step;
}

}  // namespace

std::vector<std::uint32_t> RenderArgb(const IconPicture& picture, int side) {
  std::vector<std::uint32_t> argb;
  argb.reserve(static_cast<std::size_t>(side) * side);
  const auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(v)); };
  for (int y = 0; y < side; ++y) {
    const int firstRow = y * kIconSide / side, lastRow = ((y + 1) * kIconSide - 1) / side;
    for (int x = 0; x < side; ++x) {
      const int firstColumn = x * kIconSide / side, lastColumn = ((x + 1) * kIconSide - 1) / side;
      double opaque = 0, red = 0, green = 0, blue = 0;
      for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
          const int index = picture.At(column, row);
          if (index == kTransparent)
            continue;
          const double weight = Coverage(x, column, side) * Coverage(y, row, side);
          const std::uint32_t rgb = kStandardPalette[static_cast<std::size_t>(index)];
          opaque += weight;
          red += weight * (rgb >> 16 & 0xFF);
          green += weight * (rgb >> 8 & 0xFF);
          blue += weight * (rgb & 0xFF);
        }
      }
      argb.push_back(opaque == 0 ? 0
                                 : channel(255 * opaque) << 24 | channel(red / opaque) << 16 |
                                       channel(green / opaque) << 8 | channel(blue / opaque));
    }
  }
  return argb;
}

}  // namespace icon
