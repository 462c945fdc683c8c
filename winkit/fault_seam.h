// A seam for tests: in a build made with WINKIT_FAULT_SEAM the class layer can
// be told to fail its n-th operation of one kind, as the system itself might.
// Product builds compile it away.
#pragma once

#include <stdexcept>
#include <string>

namespace winkit {

// The canvas's own operations, then what the platform's drawing service,
// windows and resources may fail at; last, a press that traps, as a fault in
// the machine code itself would (where the platform can recover the page).
enum class FaultOp { Pen, Move, Line, Font, Text, Fill, Paint, Window, Resource, Trap };

#ifdef WINKIT_FAULT_SEAM
// Counts the operation; true when this is the one the PENPLOT_FAIL variable
// names: "line:266" fails the 266th line only, "paint:1+" every paint from
// the first on.
bool ShouldFail(FaultOp op);
#else
constexpr bool ShouldFail(FaultOp) {
  return false;
}
#endif

// A canvas whose drawing operations the seam can make fail, each under its
// own name ("LineTo failed"); the operation is then not done. One decorator
// for every platform's canvas.
template <typename Canvas>
class FaultSeamCanvas : public Canvas {
 public:
  using Canvas::Canvas;

  void MoveTo(int x, int y) override {
    FailIf(FaultOp::Move, "MoveTo");
    Canvas::MoveTo(x, y);
  }
  void LineTo(int x, int y) override {
    FailIf(FaultOp::Line, "LineTo");
    Canvas::LineTo(x, y);
  }
  void TextOut(int x, int y, std::string_view text) override {
    FailIf(FaultOp::Text, "TextOut");
    Canvas::TextOut(x, y, text);
  }

 private:
  static void FailIf(FaultOp op, const char* name) {
    if (ShouldFail(op))
      throw std::runtime_error(std::string(name) + " failed");
  }
};

}  // namespace winkit
