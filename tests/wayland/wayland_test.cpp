// The native program under a Wayland compositor, weston's headless one: it
// shows its client area at the designed size, draws the picture it draws on
// X11 when its button is pressed, and ends with exit code 0 when its window
// is closed. The compositor gives no input devices here, so the button and
// the window's close button are pressed through their accessible actions.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/gtk/penplot_window.h"
#include "tests/wayland/accessible_button.h"
#include "tests/wayland/weston_session.h"

namespace wltest {
namespace {

using gtktest::LaunchedProgram;
using gtktest::LaunchOptions;
using suite::kButton;
using suite::kClientHeight;
using suite::kClientWidth;
using suite::kPicture;
using suite::Rect;

constexpr char kButtonCaption[] = "Построить график";
// The close button GTK puts in the title bar it draws itself on Wayland.
constexpr char kCloseButton[] = "Close";

// Where `part` first shows in `screen`, or nothing.
std::optional<Rect> Find(const Pixels& screen, const Pixels& part) {
  for (int top = 0; top + part.Height() <= screen.Height(); ++top) {
    for (int left = 0; left + part.Width() <= screen.Width(); ++left) {
      bool same = true;
      for (int y = 0; same && y < part.Height(); ++y) {
        for (int x = 0; same && x < part.Width(); ++x)
          same = screen.At(left + x, top + y) == part.At(x, y);
      }
      if (same)
        return Rect{left, top, left + part.Width(), top + part.Height()};
    }
  }
  return std::nullopt;
}

// The picture with `area` painted over in one colour.
Pixels Without(Pixels pixels, const Rect& area, std::uint32_t colour) {
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x)
      pixels.Set(x, y, colour);
  }
  return pixels;
}

// How many pixels of the lines just outside `area` have the colour.
int AroundInColour(const Pixels& screen, const Rect& area, std::uint32_t colour) {
  int count = 0;
  for (int x = area.left - 1; x <= area.right; ++x)
    count += (screen.At(x, area.top - 1) == colour) + (screen.At(x, area.bottom) == colour);
  for (int y = area.top; y < area.bottom; ++y)
    count += (screen.At(area.left - 1, y) == colour) + (screen.At(area.right, y) == colour);
  return count;
}

class UnderWayland : public gtktest::PenplotWindow {
 protected:
  // The client area after one press, as the program shows it on X11.
  Pixels PressedOnX11() {
    Start();
    ClickButton();
    const Rect client = Client();
    return gtktest::WaitForScreen(display_, client, [](const Pixels& shown) {
      return shown.Crop(kPicture) == gtktest::FullPlot();
    });
  }
};

TEST_F(UnderWayland, ShowsTheDesignedClientAreaDrawsTheX11PictureAndClosesWithZero) {
  const std::optional<std::string> bus = UseTheSessionsAccessibilityBus();
  ASSERT_FALSE(bus) << *bus;
  const Pixels x11 = PressedOnX11();
  ASSERT_EQ(x11.Width(), kClientWidth);
  ASSERT_EQ(x11.Height(), kClientHeight);
  ASSERT_EQ(Difference(gtktest::FullPlot(), x11.Crop(kPicture)), "") << "on X11";
  const std::uint32_t face = x11.At(1, kClientHeight - 1);

  WestonSession weston;
  ASSERT_TRUE(weston.Ready()) << "weston did not come up:\n" << weston.Log();
  LaunchOptions options;
  options.unset = {"DISPLAY"};
  // The close button's accessible name is GTK's own, in GTK's language.
  std::vector<std::string> environment = weston.ClientEnvironment();
  environment.push_back("LC_ALL=C.UTF-8");
  LaunchedProgram program(gtktest::ProgramUnderTest(), environment, options);

  ASSERT_TRUE(ClickAccessibleButton(program.Pid(), kButtonCaption))
      << "no button \"" << kButtonCaption << "\" to press";
  std::optional<Pixels> screen;
  std::optional<Rect> picture;
  suite::WaitUntil([&] {
    screen = weston.Screenshot();
    picture = screen ? Find(*screen, x11.Crop(kPicture)) : std::nullopt;
    return picture.has_value();
  });
  ASSERT_TRUE(screen) << "weston's screenshooter gave no picture";
  ASSERT_TRUE(picture) << "the X11 picture is nowhere on the screen: "
                       << SavePicture(*screen, "penplot-wayland-screen");

  // The compositor places the window; the client area is where the picture is.
  const Rect client{picture->left - kPicture.left, picture->top - kPicture.top,
                    picture->left - kPicture.left + kClientWidth,
                    picture->top - kPicture.top + kClientHeight};
  const Pixels shown = screen->Crop(client);
  // The button shows another state with no pointer over it and no focus.
  EXPECT_EQ(Difference(Without(x11, kButton, 0), Without(shown, kButton, 0)), "")
      << SavePicture(*screen, "penplot-wayland-screen");
  EXPECT_EQ(Describe(BoundsOfAllBut(Without(shown, kPicture, face), face)), Describe(kButton));
  // Nothing of the face beyond: the client area is no larger than designed.
  EXPECT_EQ(AroundInColour(*screen, client, face), 0)
      << SavePicture(*screen, "penplot-wayland-screen");

  ASSERT_TRUE(ClickAccessibleButton(program.Pid(), kCloseButton)) << "no close button to press";
  EXPECT_EQ(program.WaitForExit(), 0);
}

}  // namespace
}  // namespace wltest
