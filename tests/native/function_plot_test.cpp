#include "plot/function_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>

#include "plot/extended_trig.h"
#include "tests/native/scene_canvas.h"
#include "tests/plot_expectations.h"

namespace {

SceneCanvas Draw(int w, int h, int pixelsPerInch = 96) {
  SceneCanvas canvas;
  canvas.pixelsPerInch = pixelsPerInch;
  plot::DrawFunctionPlot(canvas, w, h);
  return canvas;
}

// The strokes after the two axes: the curve, if any.
std::vector<Stroke> Curve(const SceneCanvas& scene) {
  return {scene.strokes.begin() + std::min<std::size_t>(2, scene.strokes.size()),
          scene.strokes.end()};
}

// The curve's vertices as (column, row), in drawing order.
std::vector<std::pair<int, int>> CurvePoints(const SceneCanvas& scene) {
  std::vector<std::pair<int, int>> points;
  for (const Stroke& stroke : Curve(scene))
    points.emplace_back(stroke.to.x, stroke.to.y);
  return points;
}

// What every picture shows at a density: thin black axes across the middle
// row and down the axis column, then one thick blue polyline that starts on
// the middle row at the axis and runs column by column to the right edge,
// then the caption over everything, alone and last.
void ExpectPlotShape(const SceneCanvas& scene, int w, int h, int axisColumn, int axisPen,
                     int curvePen, Point caption) {
  const int m = h / 2;
  ASSERT_GE(scene.strokes.size(), 2u);
  EXPECT_EQ(scene.strokes[0], (Stroke{{0, m}, {w, m}, axisPen, clBlack})) << "horizontal axis";
  EXPECT_EQ(scene.strokes[1], (Stroke{{axisColumn, 0}, {axisColumn, h}, axisPen, clBlack}))
      << "vertical axis";
  Point from{axisColumn, m};
  int column = axisColumn;
  for (const Stroke& stroke : Curve(scene)) {
    EXPECT_EQ(stroke.from, from) << "the curve is one unbroken line";
    EXPECT_EQ(stroke.to.x, column++) << "one vertex per column, left to right";
    EXPECT_EQ(stroke.width, curvePen);
    EXPECT_EQ(stroke.color, clBlue);
    from = stroke.to;
  }
  EXPECT_EQ(Curve(scene).size(), static_cast<std::size_t>(std::max(0, w - axisColumn + 1)));
  ASSERT_EQ(scene.texts.size(), 1u);
  EXPECT_EQ(scene.texts[0], (Text{caption, 18, "y=Sin(x)*Cos(x/6)"}));
  EXPECT_EQ(scene.strokesBeforeText[0], scene.strokes.size()) << "the caption comes last";
}

TEST(FunctionPlot, LayoutSizeDrawsAxesThenCurveThenCaption) {
  const SceneCanvas scene = Draw(536, 297);
  ExpectPlotShape(scene, 536, 297, 5, 1, 2, {180, 20});
  EXPECT_EQ(Curve(scene).size(), 532u);
  const auto points = CurvePoints(scene);
  const auto [lowest, highest] = std::minmax_element(
      points.begin(), points.end(), [](auto p, auto q) { return p.second < q.second; });
  EXPECT_EQ(lowest->second, kHighestCurveRow);
  EXPECT_EQ(highest->second, kLowestCurveRow);
}

TEST(FunctionPlot, LayoutSizeCurvePassesThroughKnownPoints) {
  const auto points = CurvePoints(Draw(kPictureWidth, kPictureHeight));
  for (auto [column, row] : kKnownCurvePoints) {
    EXPECT_EQ(points.at(column - 5).second, row) << "column " << column;
  }
}

TEST(FunctionPlot, NarrowPicturesDrawOneSegmentOrNone) {
  struct Case {
    int w, h;
    size_t segments;
  };
  for (auto [w, h, segments] :
       {Case{5, 297, 1}, Case{4, 297, 0}, Case{0, 297, 0}, Case{-3, 297, 0}, Case{5, 0, 1}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const SceneCanvas scene = Draw(w, h);
    ExpectPlotShape(scene, w, h, 5, 1, 2, {180, 20});
    ASSERT_EQ(Curve(scene).size(), segments);
    if (segments == 1) {
      EXPECT_EQ(Curve(scene)[0].to, (Point{5, plot::CurveRow(5, w, h)}));
    }
  }
}

TEST(FunctionPlot, CompositionScalesWithTheCanvasDensity) {
  struct Case {
    int pixelsPerInch, axisColumn, axisPen, curvePen, captionLeft, captionTop;
  };
  // Halves round away from zero: 1.25 -> 1, 2.5 -> 3, 6.25 -> 6, 7.5 -> 8.
  for (const auto& [ppi, column, axisPen, curvePen, left, top] :
       {Case{96, 5, 1, 2, 180, 20}, Case{120, 6, 1, 3, 225, 25}, Case{144, 8, 2, 3, 270, 30},
        Case{192, 10, 2, 4, 360, 40}}) {
    SCOPED_TRACE(ppi);
    const int w = 800, h = 450;
    const SceneCanvas scene = Draw(w, h, ppi);
    ExpectPlotShape(scene, w, h, column, axisPen, curvePen, {left, top});
    EXPECT_EQ(Curve(scene).at(0).to, (Point{column, plot::CurveRow(column, w, h)}));
  }
}

// The same steps carried out in double precision throughout.
int DoublePrecisionRow(int i, int w, int h) {
  const double x = (4.0 * i) * std::numbers::pi / w;
  const double y = std::sin(x) * std::cos(x / 6);
  return static_cast<int>(h - ((y + 1) * h) / 2);
}

TEST(FunctionPlot, RowsFollowExtendedPrecision) {
  // At x = π the curve is 1.06e-16 above zero; 1 + y keeps that only in
  // extended precision, which puts the point one row higher.
  struct Case {
    int i, w, h, row;
  };
  for (auto [i, w, h, row] : {Case{134, 536, 296, 147}, Case{133, 532, 298, 148}}) {
    EXPECT_EQ(plot::CurveRow(i, w, h), row);
    EXPECT_NE(DoublePrecisionRow(i, w, h), row) << "the case must tell the precisions apart";
  }
  // At the layout's size both precisions agree on every row.
  for (int i = 5; i <= 536; ++i) {
    EXPECT_EQ(plot::CurveRow(i, 536, 297), DoublePrecisionRow(i, 536, 297)) << "column " << i;
  }
}

// The row with the C library's sinl and cosl in place of the x87 unit's.
int LibraryRow(int i, int w, int h) {
  const long double x = static_cast<double>(4 * i * 3.141592653589793238462643383279502884L / w);
  const double y = static_cast<double>(std::sin(x) * std::cos(x / 6));
  return static_cast<int>(h - ((static_cast<long double>(y) + 1) * h) / 2);
}

TEST(FunctionPlot, RowsAgreeWithTheCLibrarysSineAndCosine) {
  for (int w : {5, 6, 100, 531, 532, 535, 536, 537, 1000, 1920, 4096}) {
    for (int h : {0, 1, 2, 295, 296, 297, 298, 1080}) {
      for (int i = 5; i <= w; ++i)
        ASSERT_EQ(plot::CurveRow(i, w, h), LibraryRow(i, w, h)) << i << " of " << w << "x" << h;
    }
  }
}

// How many characters a UTF-8 text has, as a screen reader reads them.
size_t Characters(std::string_view text) {
  return std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; });
}

// The number written before "π" in a text, or -1.
int MultipleOfPi(std::string_view text) {
  const size_t pi = text.find("π");
  if (pi == std::string::npos)
    return -1;
  size_t start = pi;
  while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1])))
    --start;
  return start == pi ? -1 : std::stoi(std::string(text.substr(start, pi - start)));
}

// The plot says what it drew: the caption it wrote, whether there is a curve,
// and over what span of x, which must be the span its rows were drawn for.
TEST(FunctionPlot, SaysWhatItDrew) {
  const struct { int w, h; } kSizes[] = {{536, 297}, {100, 50}, {5, 40}, {4, 40}, {0, 0}};
  for (const auto [w, h] : kSizes) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    SceneCanvas canvas;
    const winkit::AccessibleText said = plot::DrawFunctionPlot(canvas, w, h);
    EXPECT_EQ(said, plot::DescribeFunctionPlot(w, h));
    ASSERT_EQ(canvas.texts.size(), 1u);
    const std::string_view caption = canvas.texts.back().text;
    ASSERT_FALSE(caption.empty());
    EXPECT_NE(said.name.find(caption), std::string::npos) << said.name;
    EXPECT_LE(Characters(said.name) + Characters(said.description), 160u) << "short to hear";

    const auto points = CurvePoints(canvas);
    EXPECT_EQ(said.description.find(caption) != std::string::npos, !points.empty())
        << said.description;
    const int span = MultipleOfPi(said.description);
    if (points.empty()) {
      EXPECT_EQ(span, -1) << said.description;
      continue;
    }
    // Rows worked out here for the span the description names, in double
    // precision, which may round a row the other way.
    ASSERT_GT(span, 0) << said.description;
    for (auto [column, row] : points) {
      const double x = span * std::numbers::pi * column / w;
      const int expected = static_cast<int>(h - (std::sin(x) * std::cos(x / 6) + 1) * h / 2);
      EXPECT_LE(std::abs(row - expected), 1) << column;
    }
  }
}

TEST(FunctionPlot, AnEmptyPictureSaysSo) {
  const winkit::AccessibleText empty = plot::DescribeNoPlot();
  EXPECT_NE(empty.name.find("Пустой"), std::string::npos) << empty.name;
  EXPECT_NE(empty.name, plot::DescribeFunctionPlot(536, 297).name);
  EXPECT_EQ(empty.description.find(plot::kCaption), std::string_view::npos) << "nothing drawn yet";
}

TEST(ExtendedTrig, CloseToTheLibraryOverTheCurvesRange) {
  // Absolute error: the instructions reduce by a 66-bit π, which shows next
  // to multiples of π and grows with |x|; the curve stays within ±4π.
  for (long double x : {0.0L, 1e-30L, 0.5L, -1.0L, 3.141592653589793238L, 2.0943951023931954923L,
                        6.5L, 12.566370614359172954L, -12.5L}) {
    EXPECT_LE(std::fabs(plot::SinExtended(x) - std::sin(x)), 1e-18L) << static_cast<double>(x);
    EXPECT_LE(std::fabs(plot::CosExtended(x) - std::cos(x)), 1e-18L) << static_cast<double>(x);
  }
}

TEST(ExtendedTrig, TheLibraryAnswersOutsideTheInstructionsRange) {
  const long double inf = std::numeric_limits<long double>::infinity();
  for (long double x : {plot::kX87TrigLimit, -plot::kX87TrigLimit, 1e30L, -1e4000L, inf, -inf}) {
    const long double sin = plot::SinExtended(x), cos = plot::CosExtended(x);
    if (std::isnan(std::sin(x))) {
      EXPECT_TRUE(std::isnan(sin) && std::isnan(cos)) << static_cast<double>(x);
    } else {
      EXPECT_EQ(sin, std::sin(x)) << static_cast<double>(x);
      EXPECT_EQ(cos, std::cos(x)) << static_cast<double>(x);
    }
  }
  const long double nan = std::numeric_limits<long double>::quiet_NaN();
  EXPECT_TRUE(std::isnan(plot::SinExtended(nan)) && std::isnan(plot::CosExtended(nan)));
}

}  // namespace
