/*
 * Encodes icon text as .ico bytes and reads them back with a small decoder written here. Text goes
 * through ParseIconSource and EncodeIco; DecodePixel then turns stored pixels back into source
 * characters, which are compared with rows that did not pass through the parser. Another test pins
 * header and palette bytes at fixed offsets. Malformed text goes to the parser alone, and its
 * error must name the right line.
 */
#include "tools/icon_writer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#ifndef PENPLOT_SOURCE_DIR
#error "PENPLOT_SOURCE_DIR must name the repository root"
#endif

namespace {

using Bytes = std::vector<std::uint8_t>;

// The position of a symbol is its palette index, 0 to 15; '.' at 16 has no colour and stands for
// transparent.
constexpr char kSymbols[] = "0123456789abcdef.";

// Little-endian read. at() throws past the end, so a file cut short fails the test instead of
// reading stray memory.
std::uint32_t Le16(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b.at(at) | b.at(at + 1) << 8);
}

std::uint32_t Le32(const Bytes& b, std::size_t at) {
  return Le16(b, at) | Le16(b, at + 2) << 16;
}

// Binary mode keeps any '\r' for the readers to handle. The check is EXPECT because ASSERT cannot
// be used in a function that returns a value; if opening fails, the text comes back empty.
std::string ReadIconSource() {
  std::ifstream in(PENPLOT_SOURCE_DIR "/app/penplot_icon.txt", std::ios::binary);
  EXPECT_TRUE(in) << "cannot open app/penplot_icon.txt";
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The picture rows as written, read without the parser under test.
std::vector<std::string> PictureRows(const std::string& text) {
  std::vector<std::string> rows;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos)
      end = text.size();
    std::string line = text.substr(pos, end - pos);
    // When the last line has no newline, this steps past the end of the text and the loop stops.
    pos = end + 1;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    // Skips blank lines and comments anywhere, more loosely than the parser, which rejects them
    // between picture rows.
    if (!line.empty() && line[0] != '#')
      rows.push_back(line);
  }
  return rows;
}

// Reads one pixel back out of an .ico, following the offsets the file itself
// records, and returns it as the source character it came from.
char DecodePixel(const Bytes& ico, int x, int y) {
  // The image offset sits 12 bytes into the directory entry, which follows the 6-byte file header.
  const std::size_t image = Le32(ico, 18);
  const std::size_t width = Le32(ico, image + 4);
  // The stored height counts the XOR and AND bitmaps together, so 64 means 32 rows.
  const std::size_t height = Le32(ico, image + 8) / 2;
  const std::size_t colours = Le32(ico, image + 32);
  const std::size_t xor_bits = image + Le32(ico, image) + colours * 4;
  // Rows are padded to whole 32-bit units: 32 pixels of 4 bits are 128 bits, or 16 bytes, and the
  // mask below takes 4 bytes a row. With the image at 22, the colours start at 22 + 40 + 64 = 126
  // and the mask at 126 + 512 = 638.
  const std::size_t xor_stride = (width * 4 + 31) / 32 * 4;
  const std::size_t and_bits = xor_bits + xor_stride * height;
  const std::size_t and_stride = (width + 31) / 32 * 4;
  // Rows are stored bottom up, so y = 0 at the top reads stored row 31.
  const std::size_t row = height - 1 - static_cast<std::size_t>(y);

  const std::uint8_t mask_byte = ico.at(and_bits + row * and_stride + x / 8);
  const std::uint8_t pair = ico.at(xor_bits + row * xor_stride + x / 2);
  // Two pixels share a byte, the left one in the high half: x = 4 and x = 5 both read byte 2. In
  // the mask the leftmost of eight pixels is the top bit.
  const int index = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
  if (mask_byte & (0x80 >> (x % 8))) {
    // A transparent pixel must be black in the XOR bitmap or it tints the background.
    EXPECT_EQ(index, 0) << "transparent pixel at " << x << "," << y;
    return '.';
  }
  return kSymbols[index];
}

std::vector<std::string> DecodeAll(const Bytes& ico) {
  std::vector<std::string> rows(icon::kIconSide, std::string(icon::kIconSide, ' '));
  for (int y = 0; y < icon::kIconSide; ++y) {
    for (int x = 0; x < icon::kIconSide; ++x)
      rows[y][x] = DecodePixel(ico, x, y);
  }
  return rows;
}

// Ends each row with a newline, so the result serves both as source text for the parser and as one
// string whose mismatch is printed line by line.
std::string Join(const std::vector<std::string>& rows) {
  std::string text;
  for (const auto& row : rows)
    text += row + "\n";
  return text;
}

// The size is asserted first because the checks below index fixed offsets, partly with the
// unchecked operator[].
TEST(IconWriter, HeadersDescribeOne32x32SixteenColourImage) {
  const Bytes ico = icon::EncodeIco(icon::ParseIconSource(ReadIconSource()));

  // 6 ICONDIR + 16 entry + 40 info header + 64 palette + 32*16 XOR + 32*4 AND.
  ASSERT_EQ(ico.size(), 766u);
  EXPECT_EQ(Le16(ico, 0), 0u);  // reserved
  EXPECT_EQ(Le16(ico, 2), 1u);  // icon, not cursor
  EXPECT_EQ(Le16(ico, 4), 1u);  // one image

  EXPECT_EQ(ico[6], 32);           // width
  EXPECT_EQ(ico[7], 32);           // height
  EXPECT_EQ(ico[8], 16);           // colour count
  EXPECT_EQ(ico[9], 0);            // reserved
  EXPECT_EQ(Le16(ico, 10), 1u);    // planes
  EXPECT_EQ(Le16(ico, 12), 4u);    // bits per pixel
  EXPECT_EQ(Le32(ico, 14), 744u);  // bytes in resource
  EXPECT_EQ(Le32(ico, 18), 22u);   // image offset
  // The image must end exactly where the file does: 744 + 22 = 766.
  EXPECT_EQ(Le32(ico, 14) + Le32(ico, 18), ico.size());

  const std::size_t h = 22;
  EXPECT_EQ(Le32(ico, h + 0), 40u);    // biSize
  EXPECT_EQ(Le32(ico, h + 4), 32u);    // biWidth
  EXPECT_EQ(Le32(ico, h + 8), 64u);    // biHeight: XOR and AND stacked
  EXPECT_EQ(Le16(ico, h + 12), 1u);    // biPlanes
  EXPECT_EQ(Le16(ico, h + 14), 4u);    // biBitCount
  EXPECT_EQ(Le32(ico, h + 16), 0u);    // BI_RGB
  EXPECT_EQ(Le32(ico, h + 20), 640u);  // biSizeImage
  EXPECT_EQ(Le32(ico, h + 32), 16u);   // biClrUsed

  // Stored as blue, green, red, reserved.
  const std::uint32_t expected_rgb[16] = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
  };
  for (int i = 0; i < 16; ++i) {
    // Entries of 4 bytes follow the 40-byte info header, so entry 1 is at 22 + 40 + 4 = 66.
    const std::size_t at = h + 40 + 4 * i;
    const std::uint32_t rgb = ico[at + 2] << 16 | ico[at + 1] << 8 | ico[at];
    EXPECT_EQ(rgb, expected_rgb[i]) << "palette entry " << i;
    EXPECT_EQ(ico[at + 3], 0) << "palette entry " << i;
  }
}

TEST(IconWriter, RealIconPixelsRoundTrip) {
  const std::string text = ReadIconSource();
  const std::vector<std::string> rows = PictureRows(text);
  ASSERT_EQ(rows.size(), 32u);
  const Bytes ico = icon::EncodeIco(icon::ParseIconSource(text));

  // Corners and the centre first, so a flipped or swapped image fails legibly.
  const int spots[][2] = {{0, 0}, {31, 0}, {0, 31}, {31, 31}, {1, 1}, {16, 16}, {5, 20}};
  for (const auto& [x, y] : spots) {
    EXPECT_EQ(DecodePixel(ico, x, y), rows[y][x]) << "pixel " << x << "," << y;
  }
  EXPECT_EQ(Join(DecodeAll(ico)), Join(rows));
}

// Symbols step by 1 along a row and by 3 down a column (mod 17): any flip or
// nibble swap changes the picture, and every colour plus '.' is used.
TEST(IconWriter, EveryColourAndTransparencyRoundTrip) {
  std::vector<std::string> rows(32, std::string(32, ' '));
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x)
      rows[y][x] = kSymbols[(x + 3 * y) % 17];
  }
  const Bytes ico = icon::EncodeIco(icon::ParseIconSource("# generated\n" + Join(rows)));
  EXPECT_EQ(Join(DecodeAll(ico)), Join(rows));
}

// Both texts hold the same rows, so the line endings, blank lines and comments around the picture
// must leave the encoded bytes unchanged.
TEST(IconWriter, AcceptsWindowsLineEndingsAndTrailingComments) {
  std::string crlf = "# header\r\n\r\n";
  for (int y = 0; y < 32; ++y)
    crlf += std::string(32, kSymbols[y % 17]) + "\r\n";
  crlf += "\r\n# trailing note\r\n";

  std::string lf;
  for (int y = 0; y < 32; ++y)
    lf += std::string(32, kSymbols[y % 17]) + "\n";

  EXPECT_EQ(icon::EncodeIco(icon::ParseIconSource(crlf)),
            icon::EncodeIco(icon::ParseIconSource(lf)));
}

// The line is 1-based and counts comment lines; the message need only be a part of the error text.
struct MalformedCase {
  const char* name;
  std::string text;
  int line;
  const char* message;
};

// Two header lines, then 32 good rows with row `row` (0-based) replaced.
std::string SourceWithRow(int row, const std::string& replacement, int rows = 32) {
  std::string text = "# test picture\n#\n";
  for (int y = 0; y < rows; ++y)
    text += (y == row ? replacement : std::string(32, 'f')) + "\n";
  return text;
}

// Gives a copy of the error, or nullopt when the text is accepted. An exception of another type
// passes through and fails the test.
std::optional<icon::IconSourceError> ParseError(const std::string& text) {
  try {
    icon::ParseIconSource(text);
  } catch (const icon::IconSourceError& e) {
    return e;
  }
  return std::nullopt;
}

TEST(IconWriter, MalformedSourcesNameTheLine) {
  const MalformedCase cases[] = {
      {"short row", SourceWithRow(5, std::string(31, 'f')), 8, "has 31 characters"},
      {"long row", SourceWithRow(0, std::string(33, 'f')), 3, "has 33 characters"},
      {"bad letter", SourceWithRow(10, "0000000g" + std::string(24, '0')), 13, "'g' in column 8"},
      {"upper case digit", SourceWithRow(31, std::string(31, '0') + "A"), 34, "'A' in column 32"},
      {"space", SourceWithRow(2, "f f" + std::string(29, 'f')), 5, "0x20 in column 2"},
      {"tab", SourceWithRow(3, "\t" + std::string(31, 'f')), 6, "0x09 in column 1"},
      {"too few rows", SourceWithRow(-1, "", 31), 34, "row 32 of 32, found end of text"},
      {"too many rows", SourceWithRow(-1, "", 33), 35, "after the 32 picture rows"},
      {"blank line inside", SourceWithRow(7, ""), 10, "row 8 of 32, found a blank line"},
      {"comment inside", SourceWithRow(20, "# note"), 23, "row 21 of 32, found a comment"},
      {"empty text", "", 1, "row 1 of 32, found end of text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto error = ParseError(c.text);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->line(), c.line);
    const std::string what = error->what();
    // Searching backwards from position 0 can match only at the start, so the message has to open
    // with the line number.
    EXPECT_EQ(what.rfind("line " + std::to_string(c.line) + ": ", 0), 0u) << what;
    EXPECT_NE(what.find(c.message), std::string::npos) << what;
  }
}

}  // namespace
