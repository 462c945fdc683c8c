// The plot drawn by real GDI into a real DIB section, read back pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "plot/extended_trig.h"
#include "plot/function_plot.h"
#include "tests/plot_expectations.h"
#include "tests/win/font_dc.h"
#include "winkit/bitmap.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kBlue = 0x0000FF;

class PlotPixels : public ::testing::Test {
 protected:
  TBitmap bitmap{kPictureWidth, kPictureHeight};

  void SetUp() override { plot::DrawFunctionPlot(bitmap.Canvas(), kPictureWidth, kPictureHeight); }

  // The caption's cells, measured with the font the plot left selected.
  RECT CaptionCells() {
    SIZE extent{};
    const std::wstring caption(std::begin(plot::kCaption), std::end(plot::kCaption) - 1);
    const wintest::FontDc font(bitmap.Canvas().Font);
    GetTextExtentPoint32W(font.get(), caption.c_str(), caption.size(), &extent);
    return {plot::kCaptionLeft, plot::kCaptionTop, plot::kCaptionLeft + extent.cx,
            plot::kCaptionTop + extent.cy};
  }
};

bool Inside(const RECT& r, int x, int y) {
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

TEST_F(PlotPixels, CurveVerticesAreBlueAtTheirRows) {
  const RECT caption = CaptionCells();
  for (int i = plot::kAxisColumn; i < kPictureWidth; ++i) {
    const int row = plot::CurveRow(i, kPictureWidth, kPictureHeight);
    if (Inside(caption, i, row))
      continue;
    EXPECT_EQ(bitmap.Pixel(i, row), kBlue) << "vertex (" << i << ", " << row << ")";
  }
  for (auto [column, row] : kKnownCurvePoints) {
    EXPECT_EQ(plot::CurveRow(column, kPictureWidth, kPictureHeight), row) << "column " << column;
  }
}

TEST_F(PlotPixels, AxesAreDrawnAcrossAndThinElsewhere) {
  for (int x = 0; x < kPictureWidth; ++x) {
    const auto pixel = bitmap.Pixel(x, kMiddleRow);
    EXPECT_TRUE(pixel == kBlack || pixel == kBlue) << "row 148, column " << x;
  }
  for (int y = 0; y < kPictureHeight; ++y) {
    const auto pixel = bitmap.Pixel(plot::kAxisColumn, y);
    EXPECT_TRUE(pixel == kBlack || pixel == kBlue) << "column 5, row " << y;
  }
  // Left of the curve the one-pixel axes stand alone on white.
  struct Probe {
    int x, y;
    std::uint32_t color;
  };
  for (auto [x, y, color] :
       {Probe{2, kMiddleRow, kBlack}, Probe{2, kMiddleRow - 1, kWhite},
        Probe{2, kMiddleRow + 1, kWhite}, Probe{plot::kAxisColumn, 280, kBlack},
        Probe{4, 280, kWhite}, Probe{0, 0, kWhite}}) {
    EXPECT_EQ(bitmap.Pixel(x, y), color) << "(" << x << ", " << y << ")";
  }
  // Between the middle row and the first vertex the curve runs down the axis.
  for (int y = 131; y <= kMiddleRow; ++y) {
    EXPECT_EQ(bitmap.Pixel(plot::kAxisColumn, y), kBlue) << "column 5, row " << y;
  }
}

TEST_F(PlotPixels, CaptionIsDarkTextOnWhiteCells) {
  const RECT caption = CaptionCells();
  TEXTMETRICW metrics{};
  GetTextMetricsW(wintest::FontDc(bitmap.Canvas().Font).get(), &metrics);
  EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 24) << "18 points at 96 pixels per inch";
  EXPECT_GT(caption.right - caption.left, 100);

  // Glyph edges may be smoothed, but only ever in greys between the black
  // text and the white cells: nothing of the axes or the curve shows through.
  int dark = 0, white = 0;
  for (int y = caption.top; y < caption.bottom; ++y) {
    for (int x = caption.left; x < caption.right; ++x) {
      const auto pixel = bitmap.Pixel(x, y);
      const auto r = pixel >> 16, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
      EXPECT_TRUE(r == g && g == b) << "(" << x << ", " << y << ") is " << std::hex << pixel;
      dark += r < 0x60;
      white += pixel == kWhite;
    }
  }
  EXPECT_GT(dark, 100);
  EXPECT_GT(white, dark) << "text sits on white cells";
  // The first glyph, 'y', has ink at the cells' left.
  bool inkInFirstCell = false;
  for (int y = caption.top; y < caption.bottom; ++y) {
    for (int x = caption.left; x < caption.left + 10; ++x)
      inkInFirstCell |= bitmap.Pixel(x, y) < 0x606060;
  }
  EXPECT_TRUE(inkInFirstCell);
}

TEST_F(PlotPixels, CaptionCellsCoverWhatLiesBeneath) {
  TBitmap painted(kPictureWidth, kPictureHeight);
  painted.Canvas().Brush.Color = clBlue;
  painted.Canvas().FillRect(0, 0, kPictureWidth, 100);
  painted.Canvas().Brush.Color = clWhite;
  plot::DrawFunctionPlot(painted.Canvas(), kPictureWidth, kPictureHeight);

  const RECT caption = CaptionCells();
  for (int y = caption.top; y < caption.bottom; ++y) {
    for (int x = caption.left; x < caption.right; ++x) {
      EXPECT_EQ(painted.Pixel(x, y), bitmap.Pixel(x, y)) << "(" << x << ", " << y << ")";
    }
  }
  EXPECT_EQ(painted.Pixel(caption.left - 1, caption.top), kBlue) << "only the cells are covered";
}

// The program's own sine and cosine are the C runtime's sinl and cosl without
// the call: the same bits for every argument a picture of these widths uses.
TEST(CurveMaths, SameBitsAsTheCRuntime) {
  const auto same = [](long double a, long double b) { return std::memcmp(&a, &b, 10) == 0; };
  for (int w : {5, 536, 1920}) {
    for (int i = plot::kAxisColumn; i <= w; ++i) {
      const long double x =
          static_cast<double>(4 * i * 3.141592653589793238462643383279502884L / w);
      ASSERT_TRUE(same(plot::SinExtended(x), std::sin(x))) << i << " of " << w;
      ASSERT_TRUE(same(plot::CosExtended(x / 6), std::cos(x / 6))) << i << " of " << w;
    }
  }
}

}  // namespace
