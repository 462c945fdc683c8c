// The function plot: axes, the curve of y = sin(x)·cos(x/6) over 0..4π and
// the formula caption, drawn onto a canvas of the given size.
#pragma once

#include "winkit/canvas_ops.h"

namespace plot {

inline constexpr int kAxisColumn = 5;  // the vertical axis, and the curve's first column
inline constexpr int kCaptionLeft = 180;
inline constexpr int kCaptionTop = 20;
inline constexpr int kCaptionPoints = 18;
inline constexpr char kCaption[] = "y=Sin(x)*Cos(x/6)";

// Row of the curve at column i of a w × h picture, computed in extended
// precision with x and y stored as doubles.
int CurveRow(int i, int w, int h);

// Draws the whole picture; the canvas's pen and font size are left as the
// curve and the caption set them.
void DrawFunctionPlot(winkit::CanvasOps& canvas, int w, int h);

}  // namespace plot
