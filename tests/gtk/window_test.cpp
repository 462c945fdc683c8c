// The native program seen from outside, as only GTK shows it: its icon and
// its layout at another screen density. What every backend shares is in
// tests/suite/window_suite.cpp, run here through gtk_driver.cpp.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/gtk/penplot_window.h"
#include "tools/icon_writer.h"

namespace gtktest {
namespace {

// The window's icon is the picture drawn in app/penplot_icon.txt, its
// transparent pixels transparent.
TEST_F(PenplotWindow, CarriesTheApplicationIcon) {
  Start();
  EXPECT_EQ(display_.WindowsOf(program_->Pid()).size(), 1u) << "one window";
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

// At 120 pixels per inch the form's font is 15 pixels high and its text 17:
// the controls and the client area grow by 17/13, and so does the picture.
TEST_F(PenplotWindow, ScalesItsLayoutToTheScreensDensity) {
  Start(ProgramUnderTest(), {"GDK_DPI_SCALE=1.25"});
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

}  // namespace
}  // namespace gtktest
