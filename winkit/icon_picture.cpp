/*
 * Reads a square picture written as rows of characters and scales it to RGBA at a requested side.
 * ParseIconSource accepts exactly kIconSide rows of kIconSide characters or throws with the line
 * at fault, so RenderRgba can index a parsed picture and the palette without checks. Scaling
 * averages by covered area, in whole numbers until the final division.
 */
#include "winkit/icon_picture.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace icon {
namespace {

// Must differ from 0 to 15 and from kTransparent, which are the values a picture stores.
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

// Shows a visible ASCII character in quotes and any other byte in hex, a tab as 0x09. The unsigned
// cast keeps bytes above 0x7F to two hex digits.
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
    // A last line without a newline still counts, while a final newline does not start another,
    // empty line.
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos)
      end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    ++line_number;
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);

    // Blank lines and comments may stand before the first row and after the last, but not between
    // rows, where they are reported as a missing row.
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
    // The missing row is reported at the line after the last one read.
    throw IconSourceError(line_number + 1, "expected picture row " + std::to_string(rows + 1) +
                                               " of " + std::to_string(kIconSide) +
                                               ", found end of text");
  }
  return picture;
}

std::vector<std::uint8_t> RenderRgba(const IconPicture& picture, int side) {
  if (side <= 0)
    throw std::invalid_argument("an icon's side must be positive, not " + std::to_string(side));
  // In units where a drawing's pixel is `side` long and an image's pixel
  // kIconSide long, every overlap is a whole number.
  const auto overlap = [side](int image, int drawing) {
    // Were kIconSide 32 and side 48, image pixel 1 would span 32 to 64 and drawing pixel 0 would
    // span 0 to 48: an overlap of 16.
    const int start = std::max(image * kIconSide, drawing * side);
    const int end = std::min((image + 1) * kIconSide, (drawing + 1) * side);
    return std::max(0, end - start);
  };
  // The area of one image pixel in these units. Its overlaps with the drawing add up to this, so
  // `opaque` reaches it only where nothing transparent is touched.
  const std::uint64_t whole = static_cast<std::uint64_t>(kIconSide) * kIconSide;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(side) * side * 4);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      std::uint64_t opaque = 0, red = 0, green = 0, blue = 0;
      // Starts at the drawing row that holds the image pixel's top edge and stops at the first one
      // beginning at or below its bottom edge; columns work the same way.
      for (int dy = y * kIconSide / side; dy < kIconSide && dy * side < (y + 1) * kIconSide; ++dy) {
        for (int dx = x * kIconSide / side; dx < kIconSide && dx * side < (x + 1) * kIconSide;
             ++dx) {
          const int index = picture.At(dx, dy);
          if (index == kTransparent)
            continue;
          const std::uint64_t weight = static_cast<std::uint64_t>(overlap(x, dx)) * overlap(y, dy);
          const std::uint32_t colour = kStandardPalette[index];
          opaque += weight;
          red += weight * (colour >> 16 & 0xFF);
          green += weight * (colour >> 8 & 0xFF);
          blue += weight * (colour & 0xFF);
        }
      }
      std::uint8_t* pixel = &rgba[(static_cast<std::size_t>(y) * side + x) * 4];
      if (opaque == 0)
        continue;  // transparent black
      // Divided by the opaque area, not the whole, so that transparent neighbours do not darken an
      // edge; alpha alone carries the coverage. Adding half the divisor rounds to nearest.
      pixel[0] = static_cast<std::uint8_t>((red + opaque / 2) / opaque);
      pixel[1] = static_cast<std::uint8_t>((green + opaque / 2) / opaque);
      pixel[2] = static_cast<std::uint8_t>((blue + opaque / 2) / opaque);
      // A pixel half covered gets 128, a fully covered one 255.
      pixel[3] = static_cast<std::uint8_t>((opaque * 255 + whole / 2) / whole);
    }
  }
  return rgba;
}

}  // namespace icon
