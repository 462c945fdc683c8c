// The native program seen from outside, shared by the tests that start it:
// its designed layout, the plot it should show drawn here on the same
// canvas, and a fixture that starts it and finds its windows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plot/function_plot.h"
#include "tests/gtk/launched_program.h"
#include "tests/gtk/x_display.h"
#include "tests/plot_expectations.h"
#include "tests/suite/penplot_layout.h"
#include "tests/suite/soft_plot.h"
#include "winkit/image.h"

namespace gtktest {

using suite::kAllLines;
using suite::kBlack;
using suite::kBlue;
using suite::kButton;
using suite::kPicture;
using suite::kWhite;

// The program the tests start: the build's, or the one that
// PENPLOT_PROGRAM_UNDER_TEST names (the package's, unpacked).
std::string ProgramUnderTest();

// The window background of the theme the test session pins (GTK_THEME),
// Adwaita: its theme_bg_color, #f6f5f4.
inline constexpr std::uint32_t kAdwaitaFace = 0xF6F5F4;
// The form's face colour, which follows the theme.
std::uint32_t FaceColour();
using suite::BoundsOfAllBut;
using suite::FullPlot;
using suite::PlotDrawnUpTo;

// The program's window other than `form`, once one comes up; 0 when none came.
Window WaitForDialog(XDisplay& display, pid_t program, Window form);
// Presses the dialog's one button, OK, and waits for it to go.
bool AnswerDialog(XDisplay& display, pid_t program, Window dialog);

// The window composed for a density, in its client area's device pixels.
struct DensityLayout {
  int pixelsPerInch;
  int clientWidth, clientHeight;
  Rect button, picture;
};

// At 192 pixels per inch: font 22 pixels high, text 26, all twice the
// designed size.
inline constexpr DensityLayout kLayoutAt192{192, 1084, 700, Rect{416, 624, 416 + 242, 624 + 50},
                                            Rect{8, 0, 8 + 1072, 594}};

class PenplotWindow : public ::testing::Test {
 protected:
  void Start(const std::string& path = ProgramUnderTest(),
             const std::vector<std::string>& environment = {}, const LaunchOptions& options = {});

  Rect Client() { return display_.OnScreen(form_); }
  Rect PictureOnScreen() { return kPicture.Offset(Client().left, Client().top); }
  Rect ButtonOnScreen() { return kButton.Offset(Client().left, Client().top); }

  ::testing::AssertionResult Matches(const Pixels& expected, const Pixels& shown,
                                     const std::string& name);
  ::testing::AssertionResult PictureShows(const Pixels& expected, const std::string& name);
  // Waits for the client area to show only the face colour and the button.
  Pixels UntouchedClient();
  void ClickButton();
  // Moves the window to the screen's corner, where twice its size fits.
  void MoveToTheCorner();
  // Waits for the client area to take the layout's size and show the face and
  // the button alone; then a press there must draw the plot for the layout.
  void ExpectLaidOutAndDrawing(const DensityLayout& layout, const std::string& name);
  // Presses the button where the layout has it and waits for its plot.
  ::testing::AssertionResult PressAndExpectPlot(const DensityLayout& layout,
                                                const std::string& name);
  // The program's window other than the form, once one comes up; 0 when
  // none came.
  Window WaitForDialog();
  // Presses the dialog's one button, OK, and waits for it to go.
  ::testing::AssertionResult AnswerDialog(Window dialog);

  XDisplay display_;
  std::unique_ptr<LaunchedProgram> program_;
  Window form_ = 0;
};

}  // namespace gtktest
