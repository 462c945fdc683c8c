#include "tools/icon_writer.h"

#include <cstdio>

namespace icon {
namespace {

constexpr int kBitsPerPixel = 4;
constexpr std::uint32_t kIconDirSize = 6;
constexpr std::uint32_t kDirEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPaletteBytes = kPaletteSize * 4;

// Bitmap rows are padded to whole 32-bit words.
constexpr std::uint32_t RowStride(int width, int bits_per_pixel) {
  return static_cast<std::uint32_t>((width * bits_per_pixel + 31) / 32 * 4);
}

class ByteWriter {
 public:
  void U8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v & 0xFF)); }
  void U16(std::uint32_t v) {
    U8(v);
    U8(v >> 8);
  }
  void U32(std::uint32_t v) {
    U16(v & 0xFFFF);
    U16(v >> 16);
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::vector<std::uint8_t> EncodeIco(const IconPicture& picture) {
  const std::uint32_t xor_stride = RowStride(kIconSide, kBitsPerPixel);
  const std::uint32_t and_stride = RowStride(kIconSide, 1);
  const std::uint32_t xor_size = xor_stride * kIconSide;
  const std::uint32_t and_size = and_stride * kIconSide;
  const std::uint32_t image_size = kInfoHeaderSize + kPaletteBytes + xor_size + and_size;

  ByteWriter out;
  // ICONDIR
  out.U16(0);  // reserved
  out.U16(1);  // type: icon
  out.U16(1);  // image count
  // ICONDIRENTRY
  out.U8(kIconSide);
  out.U8(kIconSide);
  out.U8(kPaletteSize);
  out.U8(0);   // reserved
  out.U16(1);  // planes
  out.U16(kBitsPerPixel);
  out.U32(image_size);
  out.U32(kIconDirSize + kDirEntrySize);
  // BITMAPINFOHEADER; the height covers the XOR bitmap and the mask stacked.
  out.U32(kInfoHeaderSize);
  out.U32(kIconSide);
  out.U32(kIconSide * 2);
  out.U16(1);  // planes
  out.U16(kBitsPerPixel);
  out.U32(0);  // BI_RGB
  out.U32(xor_size + and_size);
  out.U32(0);  // horizontal resolution
  out.U32(0);  // vertical resolution
  out.U32(kPaletteSize);
  out.U32(0);  // all colours important
  // RGBQUAD palette is blue, green, red, reserved.
  for (std::uint32_t rgb : kStandardPalette) {
    out.U8(rgb);
    out.U8(rgb >> 8);
    out.U8(rgb >> 16);
    out.U8(0);
  }

  // XOR bitmap, bottom row first, left pixel in the high nibble. Transparent
  // pixels are black so that screen AND 1 XOR 0 leaves the background intact.
  for (int y = kIconSide - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(xor_stride, 0);
    for (int x = 0; x < kIconSide; ++x) {
      const int value = picture.At(x, y);
      const auto index = static_cast<std::uint8_t>(value == kTransparent ? 0 : value);
      row[x / 2] |= (x % 2 == 0) ? static_cast<std::uint8_t>(index << 4) : index;
    }
    out.bytes().insert(out.bytes().end(), row.begin(), row.end());
  }
  // AND mask, bottom row first, leftmost pixel in the top bit; 1 is transparent.
  for (int y = kIconSide - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(and_stride, 0);
    for (int x = 0; x < kIconSide; ++x) {
      if (picture.At(x, y) == kTransparent)
        row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    out.bytes().insert(out.bytes().end(), row.begin(), row.end());
  }
  return std::move(out.bytes());
}

}  // namespace icon
