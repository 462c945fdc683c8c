#include "tests/suite/soft_plot.h"

#include "plot/function_plot.h"

namespace suite {
namespace {

// Hands the plot's calls on until `lines` lines are drawn and drops the
// rest, the caption included.
class CutShortCanvas : public winkit::CanvasOps {
 public:
  CutShortCanvas(TCanvas& target, int lines) : target_(target), lines_(lines) {}

  int PixelsPerInch() const override { return target_.PixelsPerInch(); }
  void SetPenWidth(int width) override { target_.SetPenWidth(width); }
  void SetPenColor(TColor color) override { target_.SetPenColor(color); }
  void SetFontSize(int points) override { target_.SetFontSize(points); }
  void MoveTo(int x, int y) override { target_.MoveTo(x, y); }
  void LineTo(int x, int y) override {
    if (lines_-- > 0)
      target_.LineTo(x, y);
  }
  void TextOut(int, int, std::string_view) override {}

 private:
  TCanvas& target_;
  int lines_;
};

}  // namespace

Pixels FromBitmap(const TBitmap& bitmap) {
  Pixels pixels(bitmap.Width(), bitmap.Height());
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x)
      pixels.Set(x, y, bitmap.Pixel(x, y));
  }
  return pixels;
}

Pixels SoftPlot(int lines, int width, int height, int pixelsPerInch) {
  TBitmap bitmap(width, height, pixelsPerInch);
  if (lines == kWholePlot) {
    plot::DrawFunctionPlot(bitmap.Canvas(), width, height);
  } else {
    CutShortCanvas canvas(bitmap.Canvas(), lines);
    plot::DrawFunctionPlot(canvas, width, height);
  }
  return FromBitmap(bitmap);
}

const Pixels& FullPlot() {
  static const Pixels plot = SoftPlot(kWholePlot);
  return plot;
}

}  // namespace suite
