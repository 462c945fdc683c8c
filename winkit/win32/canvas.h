// TCanvas: drawing onto a device context with a pen, a brush and a font that
// are realised as GDI objects only when something is drawn with them.
#pragma once

#include <functional>

#include "winkit/canvas_ops.h"
#include "winkit/graphics.h"
#include "winkit/win32/handles.h"

namespace winkit {
// The RGB value a colour stands for now; scheme colours are looked up.
COLORREF ColorToRGB(TColor color);
// The screen's pixels per inch, which font point sizes are measured against.
int ScreenPixelsPerInch();
}  // namespace winkit

class TCanvas : public winkit::CanvasOps {
 public:
  // Draws on dc, which must outlive the canvas; the canvas puts back the
  // objects it found selected there when it is destroyed.
  explicit TCanvas(HDC dc);
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;
  ~TCanvas() override;

  TPen Pen;
  TBrush Brush;
  TFont Font;
  // Called after each operation that changed the surface.
  std::function<void()> OnChange;

  HDC Handle() const { return dc_; }

  int PixelsPerInch() const override { return Font.PixelsPerInch; }
  void SetPenWidth(int width) override { Pen.Width = width; }
  void SetPenColor(TColor color) override { Pen.Color = color; }
  void SetFontSize(int points) override { Font.SetSize(points); }
  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view text) override;
  // Fills the rectangle [left, right) × [top, bottom) with the brush colour.
  void FillRect(int left, int top, int right, int bottom);

 private:
  void RealizePen();
  void RealizeFont();
  void Changed();

  HDC dc_;
  HGDIOBJ originalPen_;
  HGDIOBJ originalFont_;
  winkit::GdiObject<HPEN> pen_;
  winkit::GdiObject<HFONT> font_;
  TPen realizedPen_;
  TFont realizedFont_;
};
