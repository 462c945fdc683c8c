// The program on screens of other densities: the layout follows the form's
// font, and the picture keeps its composition, only finer: margins, the
// caption's place and the pens' widths scale with the density. Each density
// is a setting of the whole Wine prefix, so these run as a test of their own.
#include <gtest/gtest.h>

#include "tests/support/real_input.h"
#include "tests/win/gdi_reference.h"
#include "tests/win/penplot_window.h"

namespace {

using namespace wintest;

// Pixels of `colour` in a run along a column (or a row) of the picture.
int RunLength(const Pixels& pixels, std::uint32_t colour, POINT from, POINT step, int steps) {
  int count = 0;
  for (int k = 0; k < steps; ++k)
    count += pixels.At(from.x + k * step.x, from.y + k * step.y) == colour;
  return count;
}

class Density : public PenplotWindow, public ::testing::WithParamInterface<int> {};

TEST_P(Density, ScalesTheLayoutAndThePicturesComposition) {
  const int density = GetParam();
  const ScreenPixelCoordinates pixels;
  const ScreenDensitySetting setting(density);
  ASSERT_TRUE(setting.Set());
  Start();

  // The form's font, 11 pixels high at 96 per inch, at this density: its
  // text height against the designed 13 scales everything on the form.
  const int textHeight = TextHeight(L"MS Sans Serif", ::MulDiv(-11, density, 96));
  ASSERT_NEAR(textHeight, 13.0 * density / 96, 13.0 * density / 96 / 4) << "an odd font";
  const auto scaled = [&](int v) { return ::MulDiv(v, textHeight, 13); };
  EXPECT_EQ(
      Describe(PlaceInParent(button_)),
      Describe({scaled(208), scaled(312), scaled(208) + scaled(121), scaled(312) + scaled(25)}))
      << "text height " << textHeight;

  // The margins right of the picture and below the button, 2 and 13 pixels
  // at 96 per inch, in proportion.
  const int width = scaled(kPictureWidth), height = scaled(kPictureHeight);
  const POINT origin{scaled(kPictureOrigin.x), scaled(kPictureOrigin.y)};
  RECT client{};
  ::GetClientRect(form_, &client);
  EXPECT_NEAR(client.right - (origin.x + width), 2.0 * textHeight / 13, 1.0);
  EXPECT_NEAR(client.bottom - (scaled(312) + scaled(25)), 13.0 * textHeight / 13, 1.0);
  EXPECT_EQ(ScrollBarStyles(form_), 0u);

  const RECT picture =
      Offset({0, 0, width, height}, {ClientOrigin().x + origin.x, ClientOrigin().y + origin.y});
  const Pixels face(width, height, FaceColour());
  EXPECT_TRUE(Matches(face, WaitForScreen(picture, face), L"penplot-dense-unpressed"));

  // Pressed, it shows what plain GDI calls draw at this size and density.
  const Pixels expected = GdiReferencePlot(width, height, density);
  ASSERT_TRUE(BringToFront(form_));
  ASSERT_TRUE(ClickCentreOf(button_));
  const Pixels shown = WaitForScreen(picture, expected);
  EXPECT_TRUE(Matches(expected, shown, L"penplot-dense-" + std::to_wstring(density)));

  // Every column of the curve is there: the caption erases none of it.
  const int axisColumn = ::MulDiv(plot::kAxisColumn, density, 96);
  int missing = 0;
  for (int i = axisColumn; i < width; ++i)
    missing += shown.At(i, plot::CurveRow(i, width, height)) != kBlue;
  EXPECT_EQ(missing, 0) << "curve vertices not blue";

  // Line widths in proportion: the axes 1 pixel at 96 per inch, the curve 2.
  const int axisWidth = ::MulDiv(1, density, 96), curveWidth = ::MulDiv(2, density, 96);
  EXPECT_EQ(RunLength(shown, 0x000000, {0, 1}, {1, 0}, 3 * axisColumn), axisWidth)
      << "the vertical axis across row 1";
  EXPECT_EQ(RunLength(shown, 0x000000, {width / 8, 0}, {0, 1}, height), axisWidth)
      << "the horizontal axis down column " << width / 8;
  // Down the column where the curve turns at its top, the pen's width shows.
  int top = axisColumn;
  for (int i = axisColumn; i < width / 4; ++i) {
    if (plot::CurveRow(i, width, height) < plot::CurveRow(top, width, height))
      top = i;
  }
  const int thickness = RunLength(shown, kBlue, {top, 0}, {0, 1}, height / 4);
  EXPECT_GE(thickness, curveWidth) << "column " << top;
  EXPECT_LE(thickness, curveWidth + 1) << "column " << top;
}

INSTANTIATE_TEST_SUITE_P(EachDensity, Density, ::testing::Values(96, 120, 144, 192),
                         [](const auto& info) { return std::to_string(info.param) + "ppi"; });

}  // namespace
