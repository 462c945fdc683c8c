// The native program seen from outside: started in a process of its own on
// the X display, driven with real input, its picture read back from the
// screen and compared with the same plot drawn here on the same canvas.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/gtk/penplot_window.h"
#include "tools/icon_writer.h"

namespace gtktest {
namespace {

TEST_F(PenplotWindow, OpensWithTheDesignedLayout) {
  Start();
  EXPECT_EQ(display_.Title(form_), kCaption);
  // With no window manager on the display the window is where it asks to be.
  EXPECT_EQ(Describe(Client()), Describe(kClient));
  // No press yet: the face colour all over but for the button, which keeps
  // its stored rectangle; no scroll bars.
  const Pixels shown = UntouchedClient();
  EXPECT_EQ(Describe(BoundsOfAllBut(shown, FaceColour())), Describe(kButton));
  EXPECT_EQ(display_.WindowsOf(program_->Pid()).size(), 1u) << "one window";
}

// The window's icon is the picture drawn in app/penplot_icon.txt, its
// transparent pixels transparent.
TEST_F(PenplotWindow, CarriesTheApplicationIcon) {
  Start();
  const std::vector<unsigned long> icons = display_.Cardinals(form_, "_NET_WM_ICON");
  std::ifstream file(PENPLOT_SOURCE_DIR "/app/penplot_icon.txt");
  const std::string text((std::istreambuf_iterator<char>(file)), {});
  const icon::IconPicture picture = icon::ParseIconSource(text);
  // Width, height and the ARGB pixels of each size, one after another.
  bool found = false;
  for (size_t at = 0; at + 2 <= icons.size(); at += 2 + icons[at] * icons[at + 1]) {
    if (icons[at] != icon::kIconSide || icons[at + 1] != icon::kIconSide)
      continue;
    found = true;
    for (int y = 0; y < icon::kIconSide; ++y) {
      for (int x = 0; x < icon::kIconSide; ++x) {
        const int index = picture.At(x, y);
        const unsigned long expected =
            index == icon::kTransparent ? 0 : 0xFF000000 | icon::kStandardPalette[index];
        const unsigned long shown = icons[at + 2 + y * icon::kIconSide + x] & 0xFFFFFFFF;
        ASSERT_EQ(index == icon::kTransparent ? shown >> 24 : shown, expected) << x << ", " << y;
      }
    }
  }
  EXPECT_TRUE(found) << "no 32 x 32 icon among " << icons.size() << " items";
}

enum class Press { MouseClick, EnterKey, SpaceKey };

class PressingTheButton : public PenplotWindow, public ::testing::WithParamInterface<Press> {
 protected:
  void PressButton() {
    switch (GetParam()) {
      case Press::MouseClick:
        ClickButton();
        break;
      case Press::EnterKey:
        display_.PressKey(XK_Return);
        break;
      case Press::SpaceKey:
        display_.PressKey(XK_space);
        break;
    }
  }
};

TEST_P(PressingTheButton, DrawsThePlotAndTheSameAgainAndAgain) {
  Start();
  UntouchedClient();
  // The keys reach the button only if it has the focus from the start.
  display_.Focus(form_);
  PressButton();
  const Pixels shown = WaitForScreen(display_, PictureOnScreen(), FullPlot());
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
    PressButton();
  EXPECT_TRUE(PictureShows(FullPlot(), "penplot-fifth-press"));
}

INSTANTIATE_TEST_SUITE_P(EachWay, PressingTheButton,
                         ::testing::Values(Press::MouseClick, Press::EnterKey, Press::SpaceKey),
                         [](const auto& info) {
                           return std::string(info.param == Press::MouseClick ? "MouseClick"
                                              : info.param == Press::EnterKey ? "EnterKey"
                                                                              : "SpaceKey");
                         });

// Where the viewport of a scrolled client area, `width` × `height` before the
// bars take their room, shows the part of the picture that `matches`: the
// viewport's size once the bars are in, or nothing when no size fits.
std::optional<Rect> FindViewport(const Pixels& client, int width, int height,
                                 const std::function<bool(const Pixels&, int, int)>& matches) {
  for (int w = width; w > width - 40; --w) {
    for (int h = height; h > height - 40; --h) {
      if (matches(client, w, h))
        return Rect{0, 0, w, h};
    }
  }
  return std::nullopt;
}

TEST_F(PenplotWindow, ScrollsWhenSmallAndShowsAllWhenLarge) {
  Start();
  UntouchedClient();
  // Too small both ways for the controls' extent of 540 × 337.
  display_.Resize(form_, 400, 200);
  ASSERT_TRUE(WaitUntil([&] { return Client().Width() == 400; }));
  // Scrolled to the far end, the viewport's bottom-right corner is the
  // extent's: the button sits 211 pixels left of it on the bottom edge.
  // Its size depends on the bars' width, which only the theme knows. The
  // wheel turns down and right until then (the bars may come a moment
  // after the new size).
  std::optional<Rect> viewport;
  ASSERT_TRUE(WaitUntil([&] {
    display_.ClickAt(Client().left + 100, Client().top + 100, 5);  // wheel down
    display_.ClickAt(Client().left + 100, Client().top + 100, 7);  // wheel right
    const Pixels shown = display_.Capture(Client());
    viewport = FindViewport(shown, 400, 200, [](const Pixels& client, int w, int h) {
      const Rect button{w - 211 - 121, h - 25, w - 211, h};
      return BoundsOfAllBut(client.Crop({0, h - 36, w, h}), FaceColour()) ==
             Rect{button.left, 11, button.right, 36};
    });
    return viewport.has_value();
  })) << "the button is not at the far end";
  EXPECT_LT(viewport->right, 400) << "a vertical bar";
  EXPECT_LT(viewport->bottom, 200) << "a horizontal bar";

  // A click on it there draws the plot, of which the viewport shows the end.
  const Rect button{viewport->right - 211 - 121, viewport->bottom - 25, viewport->right - 211,
                    viewport->bottom};
  display_.ClickAt(Client().left + (button.left + button.right) / 2,
                   Client().top + (button.top + button.bottom) / 2);
  const int scrolledX = 540 - viewport->right, scrolledY = 337 - viewport->bottom;
  const Rect inSight{scrolledX - 4, scrolledY, kPictureWidth, kPictureHeight};
  const Pixels expected = FullPlot().Crop(inSight);
  const Rect onScreen{Client().left, Client().top, Client().left + inSight.Width(),
                      Client().top + inSight.Height()};
  EXPECT_TRUE(Matches(expected, WaitForScreen(display_, onScreen, expected), "penplot-scrolled"));

  // Large enough for everything: no bars, nothing scrolled, the whole plot.
  display_.Resize(form_, 800, 600);
  ASSERT_TRUE(WaitUntil([&] { return Client().Width() == 800; }));
  EXPECT_TRUE(PictureShows(FullPlot(), "penplot-enlarged"));
  const Pixels all = WaitForScreen(display_, Client(), [](const Pixels& shown) {
    return BoundsOfAllBut(shown, FaceColour()) == Rect{4, 0, 540, 337};
  });
  EXPECT_EQ(Describe(BoundsOfAllBut(all, FaceColour())), Describe({4, 0, 540, 337}));
}

// At 120 pixels per inch the form's font is 15 pixels high and its text 17:
// the controls and the client area grow by 17/13, and so does the picture.
TEST_F(PenplotWindow, ScalesItsLayoutToTheScreensDensity) {
  Start(PENPLOT_PROGRAM, {"GDK_DPI_SCALE=1.25"});
  const Rect client = Client();
  EXPECT_EQ(client.Width(), 709);
  EXPECT_EQ(client.Height(), 458);
  const Rect button{272, 408, 272 + 158, 408 + 33};
  const Pixels untouched = WaitForScreen(display_, client, [&](const Pixels& shown) {
    return BoundsOfAllBut(shown, FaceColour()) == button;
  });
  EXPECT_EQ(Describe(BoundsOfAllBut(untouched, FaceColour())), Describe(button));

  display_.ClickAt(client.left + 350, client.top + 420);
  TBitmap bitmap(701, 388, 120);
  plot::DrawFunctionPlot(bitmap.Canvas(), 701, 388);
  const Pixels expected = FromBitmap(bitmap);
  const Rect picture{client.left + 5, client.top, client.left + 5 + 701, client.top + 388};
  EXPECT_TRUE(Matches(expected, WaitForScreen(display_, picture, expected), "penplot-120-ppi"));
}

TEST_F(PenplotWindow, ClosingEndsTheProgramWithExitCodeZero) {
  Start();
  UntouchedClient();
  ClickButton();
  ASSERT_TRUE(PictureShows(FullPlot(), "penplot-before-closing"));
  display_.Close(form_);
  const auto exitCode = program_->WaitForExit();
  ASSERT_TRUE(exitCode) << "still running, or killed";
  EXPECT_EQ(*exitCode, 0);
}

// An error in a press: reported in a dialog titled with the program's name,
// what was drawn before it stays, and the program goes on.
TEST_F(PenplotWindow, ReportsAnErrorInAPressAndGoesOn) {
  Start(PENPLOT_FAULTS_PROGRAM, {"PENPLOT_FAIL=line:266"});
  UntouchedClient();
  ClickButton();
  const Window dialog = WaitForDialog();
  ASSERT_NE(dialog, 0u) << "no dialog came up";
  EXPECT_EQ(display_.Title(dialog), "penplot_faults");
  ASSERT_TRUE(AnswerDialog(dialog));
  EXPECT_TRUE(PictureShows(PlotDrawnUpTo(265), "penplot-failed-press"));
  ClickButton();
  EXPECT_TRUE(PictureShows(FullPlot(), "penplot-after-the-error"));
  display_.Close(form_);
  EXPECT_EQ(program_->WaitForExit(), 0);
}

TEST_F(PenplotWindow, AFailedStartShowsItsErrorAndEndsWithExitCodeOne) {
  program_ = std::make_unique<LaunchedProgram>(
      PENPLOT_FAULTS_PROGRAM, std::vector<std::string>{"PENPLOT_DEFINITION=form Form1: TForm2\n"});
  const Window dialog = display_.WaitForWindow(program_->Pid(), "");
  ASSERT_NE(dialog, 0u) << "no dialog came up";
  EXPECT_EQ(display_.Title(dialog), "penplot_faults");
  EXPECT_FALSE(program_->WaitForExit(std::chrono::milliseconds(300))) << "ended before OK";
  display_.Focus(dialog);
  display_.PressKey(XK_Return);
  EXPECT_EQ(program_->WaitForExit(), 1);
}

}  // namespace
}  // namespace gtktest
