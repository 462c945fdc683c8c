#include "plot/function_plot.h"

#include <cstdint>
#include <string>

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

winkit::AccessibleText DescribeFunctionPlot(int w, int) {
  // Read out in the window's language; the formula as the caption shows it.
  std::string description = "Горизонтальная ось посередине, вертикальная у левого края; ";
  if (w >= kAxisColumn) {
    description += std::string("синяя кривая ") + kCaption + " для x от 0 до " +
                   std::to_string(kSpanInPi) + "π.";
  } else {
    description += "кривой нет: рисунок слишком узок.";
  }
  return {std::string("График функции ") + kCaption, description};
}

winkit::AccessibleText DescribeNoPlot() {
  return {"Пустой рисунок", "График ещё не построен."};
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
