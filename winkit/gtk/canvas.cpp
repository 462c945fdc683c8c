#include "winkit/gtk/canvas.h"

#include <stdexcept>
#include <string>

#include "winkit/fault_seam.h"
#include "winkit/gtk/glyphs.h"

using winkit::GdiOp;
using winkit::ShouldFail;

namespace {

// What the fault seam's failure looks like: the operation is not done.
[[noreturn]] void Fail(const char* call) {
  throw std::runtime_error(std::string(call) + " failed");
}

}  // namespace

TCanvas::TCanvas(winkit::PixelBuffer& target, int pixelsPerInch)
    : SoftCanvas(target, pixelsPerInch) {
  Glyphs = winkit::gtk::PlatformGlyphs();
}

void TCanvas::MoveTo(int x, int y) {
  if (ShouldFail(GdiOp::Move))
    Fail("MoveToEx");
  SoftCanvas::MoveTo(x, y);
}

void TCanvas::LineTo(int x, int y) {
  if (ShouldFail(GdiOp::Line))
    Fail("LineTo");
  SoftCanvas::LineTo(x, y);
}

void TCanvas::TextOut(int x, int y, std::string_view text) {
  if (ShouldFail(GdiOp::Text))
    Fail("ExtTextOut");
  SoftCanvas::TextOut(x, y, text);
}
