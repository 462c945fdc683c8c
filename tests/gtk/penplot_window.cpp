#include "tests/gtk/penplot_window.h"

#include <X11/keysym.h>

#include <algorithm>

#include "tests/suite/same_picture.h"

namespace gtktest {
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

std::uint32_t FaceColour() {
  return kAdwaitaFace;
}

Pixels FromBitmap(const TBitmap& bitmap) {
  Pixels pixels(bitmap.Width(), bitmap.Height());
  for (int y = 0; y < bitmap.Height(); ++y) {
    for (int x = 0; x < bitmap.Width(); ++x)
      pixels.Set(x, y, bitmap.Pixel(x, y));
  }
  return pixels;
}

Pixels PlotDrawnUpTo(int lines) {
  TBitmap bitmap(kPictureWidth, kPictureHeight);
  CutShortCanvas canvas(bitmap.Canvas(), lines);
  plot::DrawFunctionPlot(canvas, kPictureWidth, kPictureHeight);
  return FromBitmap(bitmap);
}

const Pixels& FullPlot() {
  static const Pixels plot = [] {
    TBitmap bitmap(kPictureWidth, kPictureHeight);
    plot::DrawFunctionPlot(bitmap.Canvas(), kPictureWidth, kPictureHeight);
    return FromBitmap(bitmap);
  }();
  return plot;
}

Window WaitForDialog(XDisplay& display, pid_t program, Window form) {
  Window dialog = 0;
  WaitUntil([&] {
    for (Window window : display.WindowsOf(program))
      dialog = window != form ? window : dialog;
    return dialog != 0;
  });
  return dialog;
}

bool AnswerDialog(XDisplay& display, pid_t program, Window dialog) {
  display.Focus(dialog);
  display.PressKey(XK_Return);  // its one button, OK
  return WaitUntil([&] {
    const auto windows = display.WindowsOf(program);
    return std::find(windows.begin(), windows.end(), dialog) == windows.end();
  });
}

void PenplotWindow::Start(const std::string& path, const std::vector<std::string>& environment,
                          const LaunchOptions& options) {
  program_ = std::make_unique<LaunchedProgram>(path, environment, options);
  form_ = display_.WaitForWindow(program_->Pid(), "TForm1");
  ASSERT_NE(form_, 0u) << "no TForm1 window came up";
}

::testing::AssertionResult PenplotWindow::Matches(const Pixels& expected, const Pixels& shown,
                                                  const std::string& name) {
  return suite::SamePicture(expected, shown, name);
}

::testing::AssertionResult PenplotWindow::PictureShows(const Pixels& expected,
                                                       const std::string& name) {
  return Matches(expected, WaitForScreen(display_, PictureOnScreen(), expected), name);
}

Pixels PenplotWindow::UntouchedClient() {
  return WaitForScreen(display_, Client(), [](const Pixels& shown) {
    return BoundsOfAllBut(shown, FaceColour()) == kButton;
  });
}

void PenplotWindow::ClickButton() {
  const Rect button = ButtonOnScreen();
  display_.ClickAt((button.left + button.right) / 2, (button.top + button.bottom) / 2);
}

void PenplotWindow::MoveToTheCorner() {
  display_.Move(form_, 0, 0);
  ASSERT_TRUE(WaitUntil([&] { return Client().left == 0 && Client().top == 0; }));
}

void PenplotWindow::ExpectLaidOutAndDrawing(const DensityLayout& layout, const std::string& name) {
  EXPECT_TRUE(WaitUntil([&] {
    return Client().Width() == layout.clientWidth && Client().Height() == layout.clientHeight;
  })) << Describe(Client());
  const Rect client = Client();
  const Pixels shown = WaitForScreen(display_, client, [&](const Pixels& shown) {
    return BoundsOfAllBut(shown, FaceColour()) == layout.button;
  });
  EXPECT_EQ(Describe(BoundsOfAllBut(shown, FaceColour())), Describe(layout.button));
  EXPECT_TRUE(PressAndExpectPlot(layout, name));
}

::testing::AssertionResult PenplotWindow::PressAndExpectPlot(const DensityLayout& layout,
                                                             const std::string& name) {
  const Rect client = Client();
  display_.ClickAt(client.left + (layout.button.left + layout.button.right) / 2,
                   client.top + (layout.button.top + layout.button.bottom) / 2);
  const int width = layout.picture.Width(), height = layout.picture.Height();
  TBitmap bitmap(width, height, layout.pixelsPerInch);
  plot::DrawFunctionPlot(bitmap.Canvas(), width, height);
  const Pixels expected = FromBitmap(bitmap);
  const Rect picture = layout.picture.Offset(client.left, client.top);
  return Matches(expected, WaitForScreen(display_, picture, expected), name);
}

Window PenplotWindow::WaitForDialog() {
  return gtktest::WaitForDialog(display_, program_->Pid(), form_);
}

::testing::AssertionResult PenplotWindow::AnswerDialog(Window dialog) {
  if (gtktest::AnswerDialog(display_, program_->Pid(), dialog))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the dialog stays";
}

}  // namespace gtktest
