// The program seen from outside, on every backend: started in a process of
// its own, driven with real input, its picture read back from the screen and
// held against the plot drawn here (tests/suite/program_driver.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "tests/suite/penplot_layout.h"
#include "tests/suite/program_driver.h"
#include "tests/suite/same_picture.h"

namespace suite {
namespace {

// How many pixels outside `except` are not `colour`.
int PixelsOtherThan(const Pixels& pixels, std::uint32_t colour, const Rect& except) {
  int count = 0;
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x)
      count += !except.Contains(x, y) && pixels.At(x, y) != colour;
  }
  return count;
}

// Says in the test's output and its XML report why part of a case does not
// apply to this backend.
void Note(const std::string& why) {
  std::printf("[ NOT HERE ] %s\n", why.c_str());
  ::testing::Test::RecordProperty("not_applicable", why);
}

class PenplotProgram : public ::testing::Test {
 protected:
  Rect PictureOnScreen() {
    const Rect client = driver_->ClientOnScreen();
    return kPicture.Offset(client.left, client.top);
  }
  static ::testing::AssertionResult Matches(const Pixels& expected, const Pixels& shown,
                                            const std::string& name) {
    return SamePicture(expected, shown, name);
  }
  // Waits for the picture area to show `expected`.
  ::testing::AssertionResult PictureShows(const Pixels& expected, const std::string& name) {
    return Matches(expected, WaitForScreen(*driver_, PictureOnScreen(), expected), name);
  }
  // Waits for the client area as it opens: the face colour but for the button.
  Pixels UntouchedClient() {
    const std::uint32_t face = driver_->FaceColour();
    return WaitForScreen(*driver_, driver_->ClientOnScreen(), [face](const Pixels& shown) {
      return PixelsOtherThan(shown, face, kButton) == 0;
    });
  }
  // Waits for an error box titled as the program `programName`'s, saying
  // `message` where the driver can read it, and answers it.
  void AnswerErrorBox(const std::string& programName, const std::string& message) {
    const auto box = driver_->WaitForErrorBox();
    ASSERT_TRUE(box) << "no error box";
    EXPECT_EQ(box->title, TitleOf(programName));
    if (box->message) {
      EXPECT_EQ(*box->message, message);
    }
    ASSERT_TRUE(driver_->DismissErrorBox()) << "the box stays";
  }

  // The title a program named so shows; a backend whose program has no file
  // name of its own always shows "penplot".
  std::string TitleOf(const std::string& programName) {
    if (const auto why = driver_->Lacks(Notion::ProgramFileName)) {
      Note(*why);
      return "penplot";
    }
    return programName;
  }
  const Pixels& FullPlot() {
    if (fullPlot_.Width() == 0)
      fullPlot_ = driver_->ExpectedPlot(kWholePlot);
    return fullPlot_;
  }

  std::unique_ptr<ProgramDriver> driver_ = MakeDriver();
  Pixels fullPlot_;
};

TEST_F(PenplotProgram, OpensWithTheDesignedLayout) {
  ASSERT_TRUE(driver_->Start({})) << "no main window came up";
  EXPECT_EQ(driver_->Title(), kCaption);
  const Rect client = driver_->ClientOnScreen();
  if (const auto frameless = driver_->Lacks(Notion::WindowFrame)) {
    Note(*frameless);
    EXPECT_EQ(client.Width(), kExtentWidth);
    EXPECT_EQ(client.Height(), kExtentHeight);
  } else {
    // With no window manager on the display the window is where it asks to be.
    const Rect window = driver_->WindowOnScreen();
    EXPECT_EQ(window.left, kStoredLeft);
    EXPECT_EQ(window.top, kStoredTop);
    EXPECT_EQ(client.Width(), kClientWidth);
    EXPECT_EQ(client.Height(), kClientHeight);
  }
  // No press yet: the face colour all over but for the button, which keeps
  // its stored rectangle.
  const Pixels shown = UntouchedClient();
  EXPECT_EQ(PixelsOtherThan(shown, driver_->FaceColour(), kButton), 0);
  EXPECT_EQ(Describe(driver_->ButtonInClient()), Describe(kButton));
  EXPECT_TRUE(driver_->Activate()) << "the button takes the focus when the window is active";
}

class PressingTheButton : public PenplotProgram, public ::testing::WithParamInterface<PressBy> {};

TEST_P(PressingTheButton, DrawsThePlotAndTheSameAgainAndAgain) {
  ASSERT_TRUE(driver_->Start({})) << "no main window came up";
  UntouchedClient();
  // The keys reach the button only if it has the focus from the start.
  ASSERT_TRUE(driver_->Activate());
  ASSERT_TRUE(driver_->Press(GetParam()));
  const Pixels shown = WaitForScreen(*driver_, PictureOnScreen(), FullPlot());
  ASSERT_TRUE(Matches(FullPlot(), shown, "penplot-first-press"));

  // Every curve vertex is blue at its row; the axes are black where the
  // curve does not cross them; the caption is drawn in its box.
  for (int column = plot::kAxisColumn; column < kPictureWidth; ++column) {
    const int row = plot::CurveRow(column, kPictureWidth, kPictureHeight);
    EXPECT_EQ(shown.At(column, row), kBlue) << column << ", " << row;
  }
  for (auto [column, row] : kKnownCurvePoints) {
    if (column < kPictureWidth) {
      EXPECT_EQ(shown.At(column, row), kBlue) << column << ", " << row;
    }
  }
  int axisPixels = 0;
  for (int x = 0; x < kPictureWidth; ++x)
    axisPixels += shown.At(x, kMiddleRow) == kBlack;
  for (int y = 0; y < kPictureHeight; ++y)
    axisPixels += shown.At(plot::kAxisColumn, y) == kBlack;
  EXPECT_GT(axisPixels, kPictureWidth + kPictureHeight - 60) << "the axes";
  EXPECT_EQ(shown.At(0, kMiddleRow), kBlack);
  EXPECT_EQ(shown.At(plot::kAxisColumn, kPictureHeight - 1), kBlack);
  const Rect caption =
      BoundsOfAllBut(shown.Crop({plot::kCaptionLeft, 0, kPictureWidth, 60}), kWhite);
  EXPECT_GE(caption.left, 0);
  EXPECT_GE(caption.top, plot::kCaptionTop) << "the caption starts at its row";
  EXPECT_GT(caption.Width(), 100) << "the caption is drawn";
  EXPECT_GT(caption.Height(), 10) << "the caption is drawn";

  for (int k = 0; k < 4; ++k)
    ASSERT_TRUE(driver_->Press(GetParam()));
  EXPECT_TRUE(PictureShows(FullPlot(), "penplot-fifth-press"));
}

INSTANTIATE_TEST_SUITE_P(EachWay, PressingTheButton,
                         ::testing::Values(PressBy::Click, PressBy::Enter, PressBy::Space),
                         [](const auto& info) {
                           return std::string(info.param == PressBy::Click   ? "MouseClick"
                                              : info.param == PressBy::Enter ? "EnterKey"
                                                                             : "SpaceKey");
                         });

TEST_F(PenplotProgram, ScrollsWhenSmallAndShowsAllWhenLarge) {
  ASSERT_TRUE(driver_->Start({})) << "no main window came up";
  UntouchedClient();
  // Too small both ways for the controls' extent, yet wide enough that the
  // far end still shows the whole button.
  ASSERT_TRUE(driver_->Resize(400, 200));
  const auto viewport = driver_->ScrollToTheEnd();
  ASSERT_TRUE(viewport) << "the button is not at the far end";
  EXPECT_LT(viewport->right, 400) << "a vertical bar";
  EXPECT_LT(viewport->bottom, 200) << "a horizontal bar";

  // A click on the button there draws the plot, and the picture shows as
  // much of it as is in sight.
  ASSERT_TRUE(driver_->Press(PressBy::Click));
  const Rect picture =
      kPicture.Offset(viewport->right - kExtentWidth, viewport->bottom - kExtentHeight);
  const Rect inSight = Intersection(picture, *viewport);
  ASSERT_FALSE(inSight.Empty());
  const Pixels expected = FullPlot().Crop(inSight.Offset(-picture.left, -picture.top));
  const Rect client = driver_->ClientOnScreen();
  const Rect onScreen = inSight.Offset(client.left, client.top);
  EXPECT_TRUE(Matches(expected, WaitForScreen(*driver_, onScreen, expected), "penplot-scrolled"));

  // Large enough for everything: no bars, nothing scrolled, the whole plot.
  ASSERT_TRUE(driver_->Resize(800, 600));
  EXPECT_TRUE(PictureShows(FullPlot(), "penplot-enlarged"));
  const Rect controls{kPicture.left, 0, kExtentWidth, kExtentHeight};
  const std::uint32_t face = driver_->FaceColour();
  const Pixels all = WaitForScreen(*driver_, driver_->ClientOnScreen(), [&](const Pixels& shown) {
    return BoundsOfAllBut(shown, face) == controls;
  });
  EXPECT_EQ(Describe(BoundsOfAllBut(all, face)), Describe(controls));
}

// Without a mouse, in a window smaller than its controls: the focus moved to
// the button brings it into sight, and the picture moves along with it.
TEST_F(PenplotProgram, TabBringsTheFocusedButtonIntoSightInASmallWindow) {
  ASSERT_TRUE(driver_->Start({})) << "no main window came up";
  UntouchedClient();
  ASSERT_TRUE(driver_->Activate());
  ASSERT_TRUE(driver_->Resize(400, 200));
  EXPECT_FALSE(driver_->ButtonInSight()) << "the button lies below the client area";

  ASSERT_TRUE(driver_->PressTab());
  std::optional<Rect> button;
  ASSERT_TRUE(WaitUntil([&] { return (button = driver_->ButtonInSight()).has_value(); }))
      << "the focused button stays out of sight";
  EXPECT_EQ(button->Width(), kButton.Width());
  EXPECT_EQ(button->Height(), kButton.Height());
  EXPECT_LE(button->right, 400);
  EXPECT_LE(button->bottom, 200);

  // Space presses it there: the plot shows as far as it is in sight above
  // the button, scrolled as far as the button is.
  ASSERT_TRUE(driver_->Press(PressBy::Space));
  const Rect picture = kPicture.Offset(button->left - kButton.left, button->top - kButton.top);
  const Rect inSight = Intersection(picture, {0, 0, button->right, button->top});
  ASSERT_FALSE(inSight.Empty());
  const Pixels expected = FullPlot().Crop(inSight.Offset(-picture.left, -picture.top));
  const Rect client = driver_->ClientOnScreen();
  const Rect onScreen = inSight.Offset(client.left, client.top);
  EXPECT_TRUE(Matches(expected, WaitForScreen(*driver_, onScreen, expected), "penplot-tabbed"));
}

TEST_F(PenplotProgram, ClosingEndsTheProgramWithExitCodeZero) {
  ASSERT_TRUE(driver_->Start({})) << "no main window came up";
  UntouchedClient();
  ASSERT_TRUE(driver_->Activate());
  ASSERT_TRUE(driver_->Press(PressBy::Click));
  ASSERT_TRUE(PictureShows(FullPlot(), "penplot-before-closing"));
  ASSERT_TRUE(driver_->Close());
  if (const auto why = driver_->Lacks(Notion::ExitCode)) {
    EXPECT_TRUE(WaitUntil([&] { return !driver_->Running(); })) << "still running";
    GTEST_SKIP() << *why;
  }
  const auto exitCode = driver_->WaitForExit();
  ASSERT_TRUE(exitCode) << "still running, or killed";
  EXPECT_EQ(*exitCode, 0);
}

// A test's name for the case of a plan: "line:266" as line_266.
const auto PlanName = [](const auto& info) {
  std::string name = info.param.plan;
  name[name.find(':')] = '_';
  return name;
};

// A start-up step made to fail, and what the error box says.
struct StartFault {
  const char* plan;  // as WINKIT_FAIL takes it
  const char* message;
};

void PrintTo(const StartFault& fault, std::ostream* out) {
  *out << fault.plan;
}

class FailingStart : public PenplotProgram, public ::testing::WithParamInterface<StartFault> {};

TEST_P(FailingStart, ShowsItsErrorAndEndsWithExitCodeOne) {
  ASSERT_TRUE(driver_->StartFailing(GetParam().plan)) << "no error box came up";
  const auto box = driver_->WaitForErrorBox();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, TitleOf("penplot_faults"));
  if (box->message) {
    EXPECT_EQ(*box->message, GetParam().message);
  }
  EXPECT_FALSE(driver_->WaitForExit(std::chrono::milliseconds(300))) << "ended before OK";
  ASSERT_TRUE(driver_->DismissErrorBox());
  if (const auto why = driver_->Lacks(Notion::ExitCode)) {
    EXPECT_FALSE(driver_->Running()) << "the program runs after a failed start";
    GTEST_SKIP() << *why;
  }
  EXPECT_EQ(driver_->WaitForExit(), 1);
}

// Window 1 is the application's (where the platform makes one), window 2
// the main form's.
INSTANTIATE_TEST_SUITE_P(EachStep, FailingStart,
                         ::testing::Values(StartFault{"resource:1", "TFORM1: resource not found."},
                                           StartFault{"window:1", "Making a window failed."},
                                           StartFault{"window:2", "Making a window failed."}),
                         PlanName);

// The settings that make the test program fail, or load another definition,
// are nothing to the program users run.
TEST_F(PenplotProgram, TheProgramIgnoresTheTestProgramsSettings) {
  ASSERT_TRUE(driver_->Start({.environment = {{"WINKIT_FAIL", "window:2"},
                                              {"WINKIT_DEFINITION", "form Form1: TForm2\n"}}}))
      << "no main window came up";
  UntouchedClient();
  ASSERT_TRUE(driver_->Activate());
  ASSERT_TRUE(driver_->Press(PressBy::Click));
  EXPECT_TRUE(PictureShows(FullPlot(), "penplot-settings-ignored"));
  EXPECT_EQ(driver_->ErrorBoxes(), 0);
}

// A paint that fails is reported as a failed press is; the program goes on,
// and the next press's paint shows the whole plot.
TEST_F(PenplotProgram, AFailedPaintIsReportedAndTheProgramGoesOn) {
  ASSERT_TRUE(driver_->Start({.withFaults = true, .environment = {{"WINKIT_FAIL", "paint:1"}}}))
      << "no main window came up";
  ASSERT_TRUE(driver_->Activate());
  ASSERT_TRUE(driver_->Press(PressBy::Click));
  ASSERT_NO_FATAL_FAILURE(AnswerErrorBox("penplot_faults", "Painting failed."));
  EXPECT_TRUE(driver_->Running());
  ASSERT_TRUE(driver_->Press(PressBy::Click));
  EXPECT_TRUE(PictureShows(FullPlot(), "penplot-after-failed-paint"));
  EXPECT_EQ(driver_->ErrorBoxes(), 0) << "another box";
}

// A step of a press made to fail, how much of the picture was drawn before,
// and what the error box says.
struct Fault {
  const char* plan;  // as WINKIT_FAIL takes it
  int linesDrawn;
  const char* message;
};

void PrintTo(const Fault& fault, std::ostream* out) {
  *out << fault.plan;
}

// The rightmost curve column a press that drew `lines` lines reached, or -1.
int LastCurveColumn(int lines) {
  return lines > 2 ? plot::kAxisColumn + (lines - 3) : -1;
}

class FailingPress : public PenplotProgram, public ::testing::WithParamInterface<Fault> {};

// An error in a press: reported in a box titled with the program's name, what
// was drawn before it stays, and the program goes on.
TEST_P(FailingPress, ReportsTheErrorKeepsRunningAndDrawsOnTheNextPress) {
  const Fault& fault = GetParam();
  const std::string plan = fault.plan;
  // Under an upper-case name the title shows its first letter as stored.
  ASSERT_TRUE(driver_->Start(
      {.withFaults = true, .upperCaseName = true, .environment = {{"WINKIT_FAIL", plan}}}))
      << "no main window came up";
  UntouchedClient();
  ASSERT_TRUE(driver_->Activate());
  ASSERT_TRUE(driver_->Press(PressBy::Click));
  ASSERT_NO_FATAL_FAILURE(AnswerErrorBox("Penplot", fault.message));

  const Pixels partial = driver_->ExpectedPlot(fault.linesDrawn);
  const Pixels shown = WaitForScreen(*driver_, PictureOnScreen(), partial);
  EXPECT_TRUE(Matches(partial, shown, "penplot-failed-press"));
  // The curve is there up to where the press failed, and not beyond.
  const int last = LastCurveColumn(fault.linesDrawn);
  for (int i = plot::kAxisColumn; i < std::min(last, kPictureWidth); ++i) {
    const int row = plot::CurveRow(i, kPictureWidth, kPictureHeight);
    EXPECT_EQ(shown.At(i, row), kBlue) << "vertex (" << i << ", " << row << ")";
  }
  int blueBeyond = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = std::max(0, last + 2); x < kPictureWidth; ++x)
      blueBeyond += shown.At(x, y) == kBlue;
  }
  EXPECT_EQ(blueBeyond, 0) << "curve pixels right of column " << last + 1;

  EXPECT_TRUE(driver_->Running());
  ASSERT_TRUE(driver_->Press(PressBy::Click));
  EXPECT_TRUE(PictureShows(FullPlot(), "penplot-after-failure"));
  EXPECT_EQ(driver_->ErrorBoxes(), 0) << "another box";
}

// The plot's operations in order: pen 1 before the first line, move 1 and
// line 1 the horizontal axis, move 2 and line 2 the vertical one, pen 2 and
// move 3 before the curve, lines 3 to 534 the curve, then font and text.
INSTANTIATE_TEST_SUITE_P(EachOperation, FailingPress,
                         ::testing::Values(Fault{"line:266", 265, "Drawing a line failed."},
                                           Fault{"pen:1", 0, "Making a pen failed."},
                                           Fault{"pen:2", 2, "Making a pen failed."},
                                           Fault{"move:1", 0, "Moving the pen failed."},
                                           Fault{"move:3", 2, "Moving the pen failed."},
                                           Fault{"line:1", 0, "Drawing a line failed."},
                                           Fault{"line:3", 2, "Drawing a line failed."},
                                           Fault{"line:268", 267, "Drawing a line failed."},
                                           Fault{"line:534", kAllLines - 1,
                                                 "Drawing a line failed."},
                                           Fault{"font:1", kAllLines, "Making a font failed."},
                                           Fault{"text:1", kAllLines, "Drawing text failed."}),
                         PlanName);

}  // namespace
}  // namespace suite
