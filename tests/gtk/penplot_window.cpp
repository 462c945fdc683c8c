/*
 * Drives the program's window from outside: starts the program, finds its form, sends clicks and
 * keys, and compares what the screen shows with an expected picture. Start comes first, as it sets
 * the program_ and form_ that later steps use. The program draws in its own process, so the
 * methods wait for what can be seen instead of assuming that a click, a move or an answer has
 * already taken effect.
 */
#include "tests/gtk/penplot_window.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdlib>

#include "tests/suite/same_picture.h"

namespace gtktest {

std::string ProgramUnderTest() {
  const char* other = std::getenv("PENPLOT_PROGRAM_UNDER_TEST");
  // A variable set to nothing counts as not set.
  return other && *other ? other : PENPLOT_PROGRAM;
}

std::uint32_t FaceColour() {
  return kAdwaitaFace;
}

Window WaitForDialog(XDisplay& display, pid_t program, Window form) {
  Window dialog = 0;
  // Any window other than the form counts as the dialog; of several, the last one listed is taken,
  // and 0 comes back if none appears in time.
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
  // A failed ASSERT leaves only this function, so a caller has to check HasFatalFailure before
  // relying on form_.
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
  // The size has to settle before the client area is read below, or the capture would cover the
  // old one.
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
  // The layout's rectangles count from the client area's corner, the click from the screen's: with
  // the client at 10 and a button from 150 to 240, the click lands at 10 + 195 = 205.
  const Rect client = Client();
  display_.ClickAt(client.left + (layout.button.left + layout.button.right) / 2,
                   client.top + (layout.button.top + layout.button.bottom) / 2);
  const int width = layout.picture.Width(), height = layout.picture.Height();
  const Pixels expected = suite::SoftPlot(suite::kWholePlot, width, height, layout.pixelsPerInch);
  const Rect picture = layout.picture.Offset(client.left, client.top);
  return Matches(expected, WaitForScreen(display_, picture, expected), name);
}

Window PenplotWindow::WaitForDialog() {
  // The member hides the free function of the same name, so the call needs its namespace.
  return gtktest::WaitForDialog(display_, program_->Pid(), form_);
}

::testing::AssertionResult PenplotWindow::AnswerDialog(Window dialog) {
  if (gtktest::AnswerDialog(display_, program_->Pid(), dialog))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the dialog stays";
}

}  // namespace gtktest
