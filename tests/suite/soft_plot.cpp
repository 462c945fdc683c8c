/*
 * Draws the plot in memory and hands it back as Pixels for tests to compare with a screen.
 * SoftPlot sets up a canvas over a pixel buffer, lets the plot code draw on it directly or through
 * a wrapper that stops passing lines on, and copies the result out with FromBuffer.
 */
#include "tests/suite/soft_plot.h"

#include "plot/function_plot.h"
#include "tests/support/soft_canvas.h"
#include "winkit/text_face.h"

namespace suite {
namespace {

// Hands the plot's calls on until `lines` lines are drawn and drops the
// rest, the caption included.
class CutShortCanvas : public winkit::CanvasOps {
 public:
  CutShortCanvas(support::SoftCanvas& target, int lines) : target_(target), lines_(lines) {}

  int PixelsPerInch() const override { return target_.PixelsPerInch(); }
  void SetPenWidth(int width) override { target_.SetPenWidth(width); }
  void SetPenColor(TColor color) override { target_.SetPenColor(color); }
  void SetFontSize(int points) override { target_.SetFontSize(points); }
  void MoveTo(int x, int y) override { target_.MoveTo(x, y); }
  void LineTo(int x, int y) override {
    // Counts down once per call: with 2, the first two lines pass and the third finds 0 and is
    // dropped.
    if (lines_-- > 0)
      target_.LineTo(x, y);
  }
  void TextOut(int, int, std::string_view) override {}

 private:
  support::SoftCanvas& target_;
  int lines_;
};

}  // namespace

Pixels FromBuffer(const winkit::PixelBuffer& buffer) {
  Pixels pixels(buffer.Width(), buffer.Height());
  for (int y = 0; y < buffer.Height(); ++y) {
    for (int x = 0; x < buffer.Width(); ++x)
      pixels.Set(x, y, buffer.At(x, y));
  }
  return pixels;
}

Pixels SoftPlot(int lines, int width, int height, int pixelsPerInch) {
  support::SoftCanvas onPicture(width, height, pixelsPerInch);
  winkit::PixelBuffer& picture = onPicture.Pixels();
  // A picture's own palette: black type on white.
  onPicture.Font.Color = clBlack;
  onPicture.Glyphs = winkit::MakeTextFaceRenderer();
  // kWholePlot is a marker, not a count, so it must be told apart before the wrapper takes `lines`
  // as its limit.
  if (lines == kWholePlot) {
    plot::DrawFunctionPlot(onPicture, width, height);
  } else {
    CutShortCanvas canvas(onPicture, lines);
    plot::DrawFunctionPlot(canvas, width, height);
  }
  return FromBuffer(picture);
}

const Pixels& FullPlot() {
  static const Pixels plot = SoftPlot(kWholePlot);
  return plot;
}

}  // namespace suite
