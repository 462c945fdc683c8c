// The native program seen from outside, as only GTK shows it: its layout and
// picture at other screen densities. What every backend shares is in
// tests/suite/window_suite.cpp, run here through gtk_driver.cpp; its place on
// a desktop (id, icons, theme, density changes) in desktop_test.cpp.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/gtk/penplot_window.h"

namespace gtktest {
namespace {

struct DensityCase {
  const char* name;
  std::vector<std::string> environment;
  DensityLayout layout;
};

void PrintTo(const DensityCase& row, std::ostream* out) {
  *out << row.name;
}

class AtDensity : public PenplotWindow, public ::testing::WithParamInterface<DensityCase> {};

// The layout and the picture in device pixels. At 120 pixels per inch the
// form's font is 15 pixels high and its text 17: the controls and the client
// area grow by 17/13. At 192 all is twice the designed size; a GDK scale of
// 2 at 96 is the same 192 in device pixels, the button and the layout in
// GTK's logical pixels, the picture drawn for the device pixels, not enlarged.
TEST_P(AtDensity, LaysOutAndDrawsForTheDevicePixels) {
  Start(ProgramUnderTest(), GetParam().environment);
  MoveToTheCorner();
  ExpectLaidOutAndDrawing(GetParam().layout, std::string("penplot-") + GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(
    Densities, AtDensity,
    ::testing::Values(DensityCase{"xft-dpi-120",
                                  {"GDK_DPI_SCALE=1.25"},
                                  {120, 709, 458, Rect{272, 408, 272 + 158, 408 + 33},
                                   Rect{5, 0, 5 + 701, 388}}},
                      DensityCase{"xft-dpi-192", {"GDK_DPI_SCALE=2"}, kLayoutAt192},
                      DensityCase{"gdk-scale-2", {"GDK_SCALE=2"}, kLayoutAt192},
                      // Xft.dpi 60 at scale 2: 120 in device pixels. GTK places in whole
                      // logical pixels, so odd sizes round up to even ones: the client area
                      // and the button one device pixel more; the picture where it belongs.
                      DensityCase{"gdk-scale-2-xft-dpi-60",
                                  {"GDK_SCALE=2", "GDK_DPI_SCALE=0.625"},
                                  {120, 710, 458, Rect{272, 408, 272 + 158, 408 + 34},
                                   Rect{5, 0, 5 + 701, 388}}}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& c : name)
        c = c == '-' ? '_' : c;
      return name;
    });

// Made smaller than its controls, the window takes its scroll bars and keeps
// the keyboard's focus on the button without scrolling to it: Space presses
// the button out of sight, and the picture shows from its top-left corner.
TEST_F(PenplotWindow, KeepsTheFocusWhereItWasWhenTheBarsComeIn) {
  Start();
  UntouchedClient();
  display_.Focus(form_);
  display_.Resize(form_, 400, 200);
  ASSERT_TRUE(WaitUntil([&] {
    const Rect client = Client();
    const Rect corner{client.right - 2, client.bottom - 2, client.right - 1, client.bottom - 1};
    return client.Width() == 400 && client.Height() == 200 &&
           display_.Capture(corner).At(0, 0) != FaceColour();
  })) << "no scroll bars in the corner";

  display_.PressKey(XK_space);
  const Rect inSight = suite::Intersection(kPicture, {0, 0, 350, 150});
  const Pixels expected = FullPlot().Crop(inSight.Offset(-kPicture.left, -kPicture.top));
  const Rect client = Client();
  EXPECT_TRUE(Matches(expected,
                      WaitForScreen(display_, inSight.Offset(client.left, client.top), expected),
                      "penplot-small-space"));
}

}  // namespace
}  // namespace gtktest
