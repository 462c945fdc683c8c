#include "plot/function_plot.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "plot/extended_trig.h"
#include "winkit/graphics.h"

namespace plot {
namespace {

// The long double nearest to π (64-bit significand on x86).
constexpr long double kPi = 3.141592653589793238462643383279502884L;

}  // namespace

int CurveRow(int i, int w, int h) {
  // 4·i in 64 bits so that no width can overflow it.
  const long double product = static_cast<long double>(std::int64_t{kSpanInPi} * i) * kPi;
  const double x = static_cast<double>(product / w);
  const long double ex = x;
  const double y = static_cast<double>(SinExtended(ex) * CosExtended(ex / 6));
  const long double row = h - ((static_cast<long double>(y) + 1) * h) / 2;
  return static_cast<int>(row);  // truncates toward zero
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
