// The function plot: axes, the curve of y = sin(x)·cos(x/6) over 0..4π and
// the formula caption, drawn onto a canvas of the given size.
#pragma once

#include "winkit/accessible_text.h"
#include "winkit/canvas_ops.h"

namespace plot {

// The picture's composition at 96 pixels per inch; on a denser screen the
// places and the pens' widths scale with the density, so the picture looks
// the same, only finer.
inline constexpr int kAxisColumn = 5;  // the vertical axis, and the curve's first column
inline constexpr int kCaptionLeft = 180;
inline constexpr int kCaptionTop = 20;
inline constexpr int kAxisPenWidth = 1;
inline constexpr int kCurvePenWidth = 2;
inline constexpr int kCaptionPoints = 18;
inline constexpr char kCaption[] = "y=Sin(x)*Cos(x/6)";
// x runs from 0 at the left edge to this many times π at the right.
inline constexpr int kSpanInPi = 4;

// The composition's places and widths at a density.
struct Composition {
  int axisColumn, captionLeft, captionTop, axisPenWidth, curvePenWidth;
};
Composition CompositionAt(int pixelsPerInch);

// Row of the curve at column i of a w × h picture, computed in extended
// precision with x and y stored as doubles.
int CurveRow(int i, int w, int h);

// Draws the whole picture, composed for the canvas's density; the canvas's
// pen and font size are left as the curve and the caption set them. Says
// what it drew, in the window's language, for screen readers.
winkit::AccessibleText DrawFunctionPlot(winkit::CanvasOps& canvas, int w, int h);

// What a w × h picture drawn by DrawFunctionPlot shows, in words.
winkit::AccessibleText DescribeFunctionPlot(int w, int h);
// What the picture area says of itself before anything is drawn.
constexpr winkit::AccessibleText DescribeNoPlot() {
  return {"Пустой рисунок", ""};
}

}  // namespace plot
