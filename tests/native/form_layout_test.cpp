// Fitting the stored window to the screen: font and control scaling, the
// client size it opens with, and which scroll bars a smaller window needs.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "winkit/form_scaling.h"
#include "winkit/scroll_layout.h"

namespace {

winkit::FormModel MainWindow() {
  std::ifstream file(PENPLOT_SOURCE_DIR "/ui/main2.form", std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return winkit::ParseFormDefinition(text.str(), "TFORM1");
}

TEST(FormScaling, DesignDensityChangesNothing) {
  const auto form = MainWindow();
  EXPECT_EQ(winkit::ScaledFontHeight(form, 96), -11);
  EXPECT_EQ(winkit::ScaleControls(form, 13), form);
  EXPECT_EQ(winkit::ScaledClientSize({542, 343}, form, 13), (winkit::Size{542, 343}));
  EXPECT_EQ(winkit::ControlsExtent(form), (winkit::Size{540, 337}));
}

TEST(FormScaling, ControlsFollowTheTextHeight) {
  const auto form = MainWindow();
  EXPECT_EQ(winkit::ScaledFontHeight(form, 144), -17);  // 16.5 rounds away from zero
  EXPECT_EQ(winkit::ScaledFontHeight(form, 120), -14);

  struct Case {
    int textHeight;
    winkit::Size image, button, buttonPlace, extent;
  };
  for (const auto& [textHeight, image, button, buttonPlace, extent] :
       {Case{20, {825, 457}, {186, 38}, {320, 480}, {831, 518}},
        Case{16, {660, 366}, {149, 31}, {256, 384}, {665, 415}}}) {
    const auto scaled = winkit::ScaleControls(form, textHeight);
    const auto& image1 = scaled.controls.at(0);
    const auto& button1 = scaled.controls.at(1);
    EXPECT_EQ((winkit::Size{image1.width, image1.height}), image) << textHeight;
    EXPECT_EQ((winkit::Size{button1.width, button1.height}), button) << textHeight;
    EXPECT_EQ((winkit::Size{button1.left, button1.top}), buttonPlace) << textHeight;
    EXPECT_EQ(winkit::ControlsExtent(scaled), extent) << textHeight;
    // The window opens large enough for all of it.
    const auto client = winkit::ScaledClientSize({542, 343}, form, textHeight);
    EXPECT_GE(client.width, extent.width);
    EXPECT_GE(client.height, extent.height);
  }
}

TEST(FormScaling, AFontThatMeasuresOddlyDoesNotDecideTheScale) {
  const auto form = MainWindow();
  struct Case {
    int measured, pixelsPerInch, used;
  };
  for (const auto& [measured, ppi, used] : {
           // At the density it was designed for, the stored sizes hold
           // whatever face the font name stands for on this machine.
           Case{13, 96, 13},  // as designed
           Case{12, 96, 13},  // a face a little smaller (Liberation Sans for MS Sans Serif)
           Case{15, 96, 13},  // a little taller
           Case{16, 96, 13},  //
           Case{46, 96, 13},  // a stand-in several times as tall
           Case{5, 96, 13},   // implausibly small
           // On another screen the layout follows the measured face...
           Case{16, 120, 16},  // the usual face at 120 per inch
           Case{15, 120, 15},  // a face a little smaller
           Case{18, 120, 18},  // a little taller
           Case{20, 144, 20},  // the usual face at 144 per inch
           // ... unless it measures oddly: then the density decides.
           Case{31, 120, 16},  //
           Case{46, 144, 20},  // 13 × 1.5 = 19.5, rounded away from zero
           Case{26, 192, 26},  //
       }) {
    EXPECT_EQ(winkit::LayoutTextHeight(form, measured, ppi), used)
        << measured << " at " << ppi << " ppi";
  }
}

TEST(ScrollLayout, BarsAppearOnlyWhereTheExtentDoesNotFit) {
  struct Case {
    int width, height;
    winkit::ScrollLayout expected;
  };
  // Content 540 × 337, bars 16 pixels.
  for (const auto& [width, height, expected] : {
           Case{542, 343, {false, false, 542, 343}},
           Case{540, 337, {false, false, 540, 337}},
           Case{539, 400, {true, false, 539, 384}},
           Case{600, 336, {false, true, 584, 336}},
           Case{300, 200, {true, true, 284, 184}},
           // The horizontal bar takes the height that the content needed.
           Case{539, 350, {true, true, 523, 334}},
           Case{550, 337 + 5, {false, false, 550, 342}},
       }) {
    EXPECT_EQ(winkit::FitScrollBars(width, height, 540, 337, 16, 16), expected)
        << width << "x" << height;
  }
}

TEST(ScrollLayout, PositionStaysWithinTheContent) {
  EXPECT_EQ(winkit::ClampScrollPosition(-5, 540, 300), 0);
  EXPECT_EQ(winkit::ClampScrollPosition(100, 540, 300), 100);
  EXPECT_EQ(winkit::ClampScrollPosition(400, 540, 300), 240);
  EXPECT_EQ(winkit::ClampScrollPosition(10, 540, 600), 0);
}

// A control the focus moves to comes into sight, scrolled no further than
// that takes; one larger than the view shows its start.
TEST(ScrollLayout, FocusScrollsNoFurtherThanItTakesToShowTheControl) {
  struct Case {
    int position, start, length, page, expected;
  };
  const Case cases[] = {
      {0, 10, 20, 100, 0},      // in sight: stays
      {0, 90, 20, 100, 10},     // past the end: its end at the page's end
      {50, 10, 20, 100, 10},    // before the start: its start at the page's start
      {0, 150, 200, 100, 150},  // larger than the page: its start shows
      {300, 150, 200, 100, 150}, {40, 40, 60, 60, 40},  // exactly the page
  };
  for (const Case& c : cases) {
    EXPECT_EQ(winkit::ScrollToShow(c.position, c.start, c.length, c.page), c.expected)
        << c.position << " " << c.start << " " << c.length << " " << c.page;
  }
}

// Tab goes on to the next control that takes the focus, round the end;
// Shift+Tab the other way.
TEST(TabOrder, NextControlTakingTheFocusRoundTheEnd) {
  // Controls 1 and 3 of 5 take the focus.
  const auto takes = [](std::size_t k) { return k == 1 || k == 3; };
  struct Case {
    std::optional<std::size_t> from;
    bool backwards;
    std::optional<std::size_t> expected;
  };
  const Case cases[] = {
      {std::nullopt, false, 1},
      {std::nullopt, true, 3},
      {1, false, 3},
      {3, false, 1},
      {3, true, 1},
      {1, true, 3},
      {0, false, 1},
      {4, false, 1},
      {4, true, 3},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(winkit::NextInTabOrder(5, c.from, c.backwards, takes), c.expected)
        << (c.from ? int(*c.from) : -1) << (c.backwards ? " back" : "");
  }
  // One control that takes it keeps it; none that does gives none.
  EXPECT_EQ(winkit::NextInTabOrder(3, 2, false, [](std::size_t k) { return k == 2; }), 2u);
  EXPECT_EQ(winkit::NextInTabOrder(3, 0, false, [](std::size_t) { return false; }), std::nullopt);
}

}  // namespace
