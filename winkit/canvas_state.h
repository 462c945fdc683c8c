// What every canvas carries, whatever draws for it: the pen, brush and font
// drawing goes with, and the call that follows each change to the surface.
#pragma once

#include <functional>

#include "winkit/canvas_ops.h"
#include "winkit/graphics.h"

namespace winkit {

class CanvasState : public CanvasOps {
 public:
  TPen Pen;
  TBrush Brush;
  TFont Font;
  // Called after each operation that changed the surface.
  std::function<void()> OnChange;

  int PixelsPerInch() const override { return Font.PixelsPerInch; }
  void SetPenWidth(int width) override { Pen.Width = width; }
  void SetPenColor(TColor color) override { Pen.Color = color; }
  void SetFontSize(int points) override { Font.SetSize(points); }

 protected:
  void Changed() {
    if (OnChange)
      OnChange();
  }
};

}  // namespace winkit
