#include "winkit/canvas.h"

#include <stdexcept>
#include <string>

#include "winkit/fault_seam.h"

namespace {

void FailIf(winkit::FaultOp op, const char* call) {
  if (winkit::ShouldFail(op))
    throw std::runtime_error(std::string(call) + " failed");
}

}  // namespace

using winkit::FaultOp;

// Only the seam counts what the drawing service makes.
void TCanvas::UsePen() {
#ifdef WINKIT_FAULT_SEAM
  if (pen_ == Pen)
    return;
  FailIf(FaultOp::Pen, "CreatePen");
  pen_ = Pen;
#endif
}

void TCanvas::UseFont() {
#ifdef WINKIT_FAULT_SEAM
  if (font_ == Font)
    return;
  FailIf(FaultOp::Font, "CreateFontIndirect");
  font_ = Font;
#endif
}

void TCanvas::MoveTo(int x, int y) {
  FailIf(FaultOp::Move, "MoveTo");
  drawing_.MoveTo(x, y);
}

void TCanvas::LineTo(int x, int y) {
  FailIf(FaultOp::Line, "LineTo");
  UsePen();
  drawing_.LineTo(Pen, x, y);
  Changed();
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  FailIf(FaultOp::Text, "TextOut");
  UseFont();
  drawing_.TextOut(Font, Brush, x, y, text);
  Changed();
}

void TCanvas::FillRect(int left, int top, int right, int bottom) {
  FailIf(FaultOp::Fill, "FillRect");
  drawing_.FillRect(Brush, left, top, right, bottom);
  Changed();
}
