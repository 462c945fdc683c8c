#include "plot/function_plot.h"

#include <cstdint>

#include "plot/extended_trig.h"

namespace plot {
namespace {

// The long double nearest to π (64-bit significand on x86).
constexpr long double kPi = 3.141592653589793238462643383279502884L;

}  // namespace

int CurveRow(int i, int w, int h) {
  // 4·i in 64 bits so that no width can overflow it.
  const long double product = static_cast<long double>(std::int64_t{4} * i) * kPi;
  const double x = static_cast<double>(product / w);
  const long double ex = x;
  const double y = static_cast<double>(SinExtended(ex) * CosExtended(ex / 6));
  const long double row = h - ((static_cast<long double>(y) + 1) * h) / 2;
  return static_cast<int>(row);  // truncates toward zero
}

void DrawFunctionPlot(winkit::CanvasOps& canvas, int w, int h) {
  const int middle = h / 2;

  canvas.SetPenWidth(1);
  canvas.SetPenColor(clBlack);
  canvas.MoveTo(0, middle);
  canvas.LineTo(w, middle);
  canvas.MoveTo(kAxisColumn, 0);
  canvas.LineTo(kAxisColumn, h);

  canvas.SetPenWidth(2);
  canvas.SetPenColor(clBlue);
  canvas.MoveTo(kAxisColumn, middle);
  for (int i = kAxisColumn; i <= w; ++i) {
    canvas.LineTo(i, CurveRow(i, w, h));
  }

  canvas.SetFontSize(kCaptionPoints);
  canvas.TextOut(kCaptionLeft, kCaptionTop, kCaption);
}

}  // namespace plot
