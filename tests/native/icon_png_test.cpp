// The Linux icon theme's PNG images of the application icon, read back with
// a decoder written here against the PNG format and held against the
// drawing's rows as written in app/penplot_icon.txt.
#include "tools/icon_png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Image {
  int width = 0, height = 0;
  Bytes rgba;
  std::uint32_t At(int x, int y) const {  // 0xAARRGGBB
    const std::uint8_t* p = &rgba.at((static_cast<std::size_t>(y) * width + x) * 4);
    return static_cast<std::uint32_t>(p[3]) << 24 | p[0] << 16 | p[1] << 8 | p[2];
  }
};

std::uint32_t Be32(const Bytes& b, std::size_t at) {
  return static_cast<std::uint32_t>(b.at(at) << 24 | b.at(at + 1) << 16 | b.at(at + 2) << 8 |
                                    b.at(at + 3));
}

// Decodes an 8-bit RGBA, non-interlaced PNG whose rows use filter 0 or 1,
// checking every chunk's CRC; fails the test on anything else.
Image Decode(const Bytes& png) {
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_EQ(Bytes(png.begin(), png.begin() + 8), signature);
  Image image;
  Bytes packed;
  bool ended = false;
  for (std::size_t at = 8; at < png.size() && !ended;) {
    const std::uint32_t length = Be32(png, at);
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    const std::uint8_t* data = png.data() + at + 8;
    EXPECT_EQ(crc32(0, png.data() + at + 4, length + 4), Be32(png, at + 8 + length)) << type;
    if (type == "IHDR") {
      image.width = static_cast<int>(Be32(png, at + 8));
      image.height = static_cast<int>(Be32(png, at + 12));
      EXPECT_EQ(Bytes(data + 8, data + 13), (Bytes{8, 6, 0, 0, 0}));
    } else if (type == "IDAT") {
      packed.insert(packed.end(), data, data + length);
    }
    ended = type == "IEND";
    at += 12 + length;
  }
  EXPECT_TRUE(ended) << "no IEND";
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  Bytes raw((stride + 1) * image.height);
  uLongf size = raw.size();
  EXPECT_EQ(uncompress(raw.data(), &size, packed.data(), packed.size()), Z_OK);
  EXPECT_EQ(size, raw.size());
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t filter = raw[y * (stride + 1)];
    EXPECT_TRUE(filter == 0 || filter == 1) << "row " << y << " filter " << int{filter};
    for (std::size_t i = 0; i < stride; ++i) {
      std::uint8_t byte = raw[y * (stride + 1) + 1 + i];
      if (filter == 1 && i >= 4)
        byte = static_cast<std::uint8_t>(byte + image.rgba[y * stride + i - 4]);
      image.rgba.push_back(byte);
    }
  }
  return image;
}

// The drawing's rows as written, '#' comments left out.
std::vector<std::string> DrawingRows() {
  std::ifstream in(PENPLOT_SOURCE_DIR "/app/penplot_icon.txt", std::ios::binary);
  std::vector<std::string> rows;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (!line.empty() && line[0] != '#')
      rows.push_back(line);
  }
  EXPECT_EQ(rows.size(), 32u);
  return rows;
}

// 0xAARRGGBB of one character of the drawing: the 16 Windows colours, '.'
// transparent.
std::uint32_t Colour(char symbol) {
  static const std::uint32_t palette[16] = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
      0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
  };
  if (symbol == '.')
    return 0;
  const int index = symbol <= '9' ? symbol - '0' : symbol - 'a' + 10;
  return 0xFF000000 | palette[index];
}

Image Icon(int side) {
  std::ifstream in(PENPLOT_SOURCE_DIR "/app/penplot_icon.txt", std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  const Image image =
      Decode(icon::EncodePng(icon::RenderRgba(icon::ParseIconSource(text), side), side));
  EXPECT_EQ(image.width, side);
  EXPECT_EQ(image.height, side);
  return image;
}

// At 32 and its multiples each pixel of the drawing becomes a square of one colour.
TEST(IconPng, WholeMultiplesRepeatEachPixel) {
  const std::vector<std::string> rows = DrawingRows();
  for (int side : {32, 64, 128, 256}) {
    SCOPED_TRACE(side);
    const Image image = Icon(side);
    const int scale = side / 32;
    int wrong = 0;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x)
        wrong += image.At(x, y) != Colour(rows[y / scale][x / scale]);
    }
    EXPECT_EQ(wrong, 0);
  }
}

// At 16 each pixel is the mean of the four it covers: the opaque ones'
// colour, rounded, and as opaque as their share.
TEST(IconPng, HalfSizeAveragesEachSquareOfFour) {
  const std::vector<std::string> rows = DrawingRows();
  const Image image = Icon(16);
  int wrong = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      int opaque = 0, sums[3] = {0, 0, 0};
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const std::uint32_t colour = Colour(rows[2 * y + dy][2 * x + dx]);
          if (colour == 0)
            continue;
          ++opaque;
          for (int c = 0; c < 3; ++c)
            sums[c] += colour >> (16 - 8 * c) & 0xFF;
        }
      }
      std::uint32_t expected = 0;
      if (opaque > 0) {
        expected = static_cast<std::uint32_t>(std::floor(opaque * 255 / 4.0 + 0.5)) << 24;
        for (int c = 0; c < 3; ++c)
          expected |= static_cast<std::uint32_t>(std::floor(sums[c] / double(opaque) + 0.5))
                      << (16 - 8 * c);
      }
      wrong += image.At(x, y) != expected;
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Between whole sizes (22, 24, 48) each pixel is the drawing's average over
// the square it covers, worked out here in floating point; to within one
// step of rounding.
TEST(IconPng, InBetweenSizesAverageTheAreaEachPixelCovers) {
  const std::vector<std::string> rows = DrawingRows();
  for (int side : {22, 24, 48}) {
    SCOPED_TRACE(side);
    const Image image = Icon(side);
    const double step = 32.0 / side;  // drawing pixels per image pixel
    int wrong = 0;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        double opaque = 0, sums[3] = {0, 0, 0};
        for (int dy = 0; dy < 32; ++dy) {
          for (int dx = 0; dx < 32; ++dx) {
            const double across = std::min((x + 1) * step, dx + 1.0) - std::max(x * step, 1.0 * dx);
            const double down = std::min((y + 1) * step, dy + 1.0) - std::max(y * step, 1.0 * dy);
            const std::uint32_t colour = Colour(rows[dy][dx]);
            if (across <= 0 || down <= 0 || colour == 0)
              continue;
            opaque += across * down;
            for (int c = 0; c < 3; ++c)
              sums[c] += across * down * (colour >> (16 - 8 * c) & 0xFF);
          }
        }
        const std::uint32_t shown = image.At(x, y);
        const auto near = [](double expected, std::uint32_t got) {
          return std::abs(expected - static_cast<double>(got)) <= 1.0;
        };
        bool same = near(opaque / (step * step) * 255, shown >> 24);
        for (int c = 0; c < 3 && opaque > 0; ++c)
          same = same && near(sums[c] / opaque, shown >> (16 - 8 * c) & 0xFF);
        wrong += !same;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(IconPng, RefusesSidesThatMakeNoImage) {
  const icon::IconPicture picture{};
  EXPECT_THROW(icon::RenderRgba(picture, 0), std::invalid_argument);
  EXPECT_THROW(icon::EncodePng(Bytes(4 * 4 * 4), 5), std::invalid_argument);
}

}  // namespace
