// TCanvas: drawing onto a device context with a pen, a brush and a font that
// are realised as GDI objects only when something is drawn with them; in
// test builds its drawing can be made to fail.
#pragma once

#include "winkit/canvas_state.h"
#include "winkit/fault_seam.h"
#include "winkit/graphics.h"
#include "winkit/win32/handles.h"

namespace winkit {
// The RGB value a colour stands for now; scheme colours are looked up.
COLORREF ColorToRGB(TColor color);
// The screen's pixels per inch, which font point sizes are measured against.
int ScreenPixelsPerInch();
}  // namespace winkit

namespace winkit {

class GdiCanvas : public CanvasState {
 public:
  // Draws on dc, which must outlive the canvas; the canvas puts back the
  // objects it found selected there when it is destroyed.
  explicit GdiCanvas(HDC dc);
  GdiCanvas(const GdiCanvas&) = delete;
  GdiCanvas& operator=(const GdiCanvas&) = delete;
  ~GdiCanvas() override;

  HDC Handle() const { return dc_; }

  void MoveTo(int x, int y) override;
  void LineTo(int x, int y) override;
  void TextOut(int x, int y, std::string_view text) override;
  // Fills the rectangle [left, right) × [top, bottom) with the brush colour.
  void FillRect(int left, int top, int right, int bottom);

 private:
  void RealizePen();
  void RealizeFont();

  HDC dc_;
  HGDIOBJ originalPen_;
  HGDIOBJ originalFont_;
  winkit::GdiObject<HPEN> pen_;
  winkit::GdiObject<HFONT> font_;
  TPen realizedPen_;
  TFont realizedFont_;
};

}  // namespace winkit

class TCanvas : public winkit::FaultSeamCanvas<winkit::GdiCanvas> {
 public:
  using FaultSeamCanvas::FaultSeamCanvas;
};
