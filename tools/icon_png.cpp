/*
 * Packs a square RGBA buffer into PNG bytes in memory. EncodePng rejects a wrong size, copies the
 * rows with a filter byte before each, deflates them with zlib in one call, and then appends the
 * signature and three chunks in the order the format requires. PutChunk frames each chunk and
 * PutU32 writes its numbers high byte first.
 */
#include "tools/icon_png.h"

#include <zlib.h>

#include <stdexcept>
#include <string>

namespace icon {
namespace {

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// The length counts the data alone, while the CRC covers the type and the data but not the length;
// hence `start` is taken after the length is written. The array type forces a four-letter literal,
// whose NUL is left out.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
              const std::vector<std::uint8_t>& data) {
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const std::vector<std::uint8_t>& rgba, int side) {
  const std::size_t row = static_cast<std::size_t>(side) * 4;
  if (side <= 0 || rgba.size() != row * side)
    throw std::invalid_argument("the pixels do not make a square of side " + std::to_string(side));
  // Each row is preceded by its filter type, 0: none.
  std::vector<std::uint8_t> raw;
  raw.reserve((row + 1) * side);
  for (int y = 0; y < side; ++y) {
    raw.push_back(0);
    raw.insert(raw.end(), rgba.begin() + y * row, rgba.begin() + (y + 1) * row);
  }
  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK)
    throw std::runtime_error("zlib could not compress the image");
  // compressBound gave a worst-case size; compress2 has since overwritten packed_size with the
  // real one, so the unused tail is cut before it can enter IDAT.
  packed.resize(packed_size);

  std::vector<std::uint8_t> header;
  PutU32(header, static_cast<std::uint32_t>(side));
  PutU32(header, static_cast<std::uint32_t>(side));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace

  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", packed);
  PutChunk(png, "IEND", {});
  return png;
}

}  // namespace icon
