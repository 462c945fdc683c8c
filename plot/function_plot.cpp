#include "plot/function_plot.h"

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

void DrawFunctionPlot(winkit::CanvasOps& canvas, int w, int h) {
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
}

}  // namespace plot
