#include "plot/function_plot.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "plot/curve_row.h"
#include "winkit/graphics.h"

namespace plot {

int CurveRow(int i, int w, int h) {
#ifdef PENPLOT_HAS_X87
  return x87::RowOf(x87::CurveY(i, w), h);
#else
  return portable::CurveRow(i, w, h);
#endif
}

Composition CompositionAt(int pixelsPerInch) {
  const auto scaled = [pixelsPerInch](int v) {
    return winkit::ScaleRounded(v, pixelsPerInch, winkit::kDesignPixelsPerInch);
  };
  return {scaled(kAxisColumn), scaled(kCaptionLeft), scaled(kCaptionTop), scaled(kAxisPenWidth),
          scaled(kCurvePenWidth)};
}

namespace {

// String literals joined at compile time: the words cost a press nothing to build.
template <std::size_t... N>
constexpr auto Join(const char (&... parts)[N]) {
  std::array<char, (N + ...) - sizeof...(N) + 1> joined{};
  std::size_t at = 0;
  ((std::copy_n(parts, N - 1, joined.begin() + at), at += N - 1), ...);
  return joined;
}

static_assert(kSpanInPi >= 0 && kSpanInPi < 10, "the span is written as one digit");
constexpr char kSpanDigit[] = {static_cast<char>('0' + kSpanInPi), '\0'};
// Read out in the window's language; the formula as the caption shows it.
constexpr auto kPlotName = Join("График функции ", kCaption);
// A picture too narrow for the curve is described by the axes alone, the
// first sentence.
constexpr char kAxes[] = "Оси: горизонтальная посередине, вертикальная у левого края.";
constexpr auto kWithCurve =
    Join(kAxes, " Синяя кривая ", kCaption, " для x от 0 до ", kSpanDigit, "π.");

}  // namespace

winkit::AccessibleText DescribeFunctionPlot(int w, int) {
  const std::string_view description = kWithCurve.data();
  return {kPlotName.data(),
          w >= kAxisColumn ? description : description.substr(0, sizeof kAxes - 1)};
}

winkit::AccessibleText DrawFunctionPlot(winkit::CanvasOps& canvas, int w, int h) {
  const Composition at = CompositionAt(canvas.PixelsPerInch());
  const int middle = h / 2;

  canvas.SetPenWidth(at.axisPenWidth);
  canvas.SetPenColor(clBlack);
  canvas.MoveTo(0, middle);
  canvas.LineTo(w, middle);
  canvas.MoveTo(at.axisColumn, 0);
  canvas.LineTo(at.axisColumn, h);

  canvas.SetPenWidth(at.curvePenWidth);
  canvas.SetPenColor(clBlue);
  canvas.MoveTo(at.axisColumn, middle);
  for (int i = at.axisColumn; i <= w; ++i) {
    canvas.LineTo(i, CurveRow(i, w, h));
  }

  canvas.SetFontSize(kCaptionPoints);
  canvas.TextOut(at.captionLeft, at.captionTop, kCaption);
  return DescribeFunctionPlot(w, h);
}

}  // namespace plot
