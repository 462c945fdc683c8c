// The native program's place on a Linux desktop, read from the X server: the
// id its desktop file and the dock know it by, its icon in the sizes desktops
// ask for, a window per start, its face in the desktop's theme, and a density
// the desktop changes while it runs.
#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/gtk/penplot_window.h"
#include "winkit/icon_picture.h"

namespace gtktest {
namespace {

constexpr char kApplicationId[] = "io.github.penplot.Penplot";

TEST_F(PenplotWindow, NamesItsWindowClassByTheApplicationId) {
  Start();
  const auto [instance, className] = display_.ClassHint(form_);
  EXPECT_EQ(instance, kApplicationId);
  EXPECT_EQ(className, kApplicationId);
}

// A second start is a second program with a window of its own, which stays
// when the first one is closed.
TEST_F(PenplotWindow, OpensAWindowForEveryStart) {
  Start();
  LaunchedProgram second(ProgramUnderTest());
  const Window other = display_.WaitForWindow(second.Pid(), "TForm1");
  ASSERT_NE(other, 0u) << "the second start opened no window";
  EXPECT_NE(other, form_);
  display_.Close(form_);
  EXPECT_EQ(program_->WaitForExit(), 0);
  EXPECT_FALSE(second.WaitForExit(std::chrono::milliseconds(500))) << "the second one ended too";
  EXPECT_EQ(display_.WindowsOf(second.Pid(), "TForm1").size(), 1u);
  display_.Close(other);
  EXPECT_EQ(second.WaitForExit(), 0);
}

icon::IconPicture DrawnIcon() {
  std::ifstream file(PENPLOT_SOURCE_DIR "/app/penplot_icon.txt");
  const std::string text((std::istreambuf_iterator<char>(file)), {});
  return icon::ParseIconSource(text);
}

// The drawing at `side` as straight ARGB: each pixel the drawing's pixels it
// covers, weighted by how much of each it covers and by their opacity.
std::vector<std::uint32_t> IconAt(const icon::IconPicture& picture, int side) {
  std::vector<std::uint32_t> argb;
  const double step = double(icon::kIconSide) / side;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      double area = 0, alpha = 0, red = 0, green = 0, blue = 0;
      for (int sy = 0; sy < icon::kIconSide; ++sy) {
        for (int sx = 0; sx < icon::kIconSide; ++sx) {
          const double w =
              std::max(0.0, std::min(sx + 1.0, (x + 1) * step) - std::max(sx * 1.0, x * step)) *
              std::max(0.0, std::min(sy + 1.0, (y + 1) * step) - std::max(sy * 1.0, y * step));
          if (w == 0)
            continue;
          area += w;
          const int index = picture.At(sx, sy);
          if (index == icon::kTransparent)
            continue;
          const std::uint32_t rgb = icon::kStandardPalette[index];
          alpha += w;
          red += w * (rgb >> 16 & 0xFF);
          green += w * (rgb >> 8 & 0xFF);
          blue += w * (rgb & 0xFF);
        }
      }
      const auto channel = [](double v) { return static_cast<std::uint32_t>(std::lround(v)); };
      argb.push_back(alpha == 0 ? 0
                                : channel(255 * alpha / area) << 24 | channel(red / alpha) << 16 |
                                      channel(green / alpha) << 8 | channel(blue / alpha));
    }
  }
  return argb;
}

// How far two ARGB pixels are apart in their furthest channel; colours count
// only where both are visible.
int Distance(std::uint32_t a, std::uint32_t b) {
  int furthest = std::abs(int(a >> 24) - int(b >> 24));
  if ((a >> 24) && (b >> 24)) {
    for (int shift : {16, 8, 0})
      furthest = std::max(furthest, std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)));
  }
  return furthest;
}

// _NET_WM_ICON holds the drawing in 16, 32 and 48 pixels: 32 as drawn, the
// others made from it by area.
TEST_F(PenplotWindow, CarriesTheApplicationIconInThreeSizes) {
  Start();
  std::vector<unsigned long> icons;
  ASSERT_TRUE(
      WaitUntil([&] { return !(icons = display_.Cardinals(form_, "_NET_WM_ICON")).empty(); }));
  const icon::IconPicture picture = DrawnIcon();
  std::vector<int> sides;
  // Width, height and the ARGB pixels of each size, one after another.
  for (size_t at = 0; at + 2 <= icons.size(); at += 2 + icons[at] * icons[at + 1]) {
    const int side = static_cast<int>(icons[at]);
    ASSERT_EQ(icons[at + 1], icons[at]) << "not square";
    ASSERT_LE(at + 2 + side * side, icons.size());
    sides.push_back(side);
    const std::vector<std::uint32_t> expected = IconAt(picture, side);
    const int tolerance = side == icon::kIconSide ? 0 : 1;  // rounding
    int worst = 0, worstAt = 0;
    for (int k = 0; k < side * side; ++k) {
      const int distance = Distance(expected[k], icons[at + 2 + k] & 0xFFFFFFFF);
      if (distance > worst)
        worst = distance, worstAt = k;
    }
    EXPECT_LE(worst, tolerance) << side << " px at " << worstAt % side << ", " << worstAt / side;
  }
  EXPECT_EQ(sides, (std::vector<int>{16, 32, 48}));
}

struct ThemeCase {
  const char* theme;
  std::uint32_t face;  // the theme's theme_bg_color, from its style sheet
};

void PrintTo(const ThemeCase& row, std::ostream* out) {
  *out << row.theme;
}

class UnderTheme : public PenplotWindow, public ::testing::WithParamInterface<ThemeCase> {};

// The face is the theme's window background, as the button face follows the
// scheme on Windows; the picture keeps its own white, black and blue.
TEST_P(UnderTheme, PaintsItsFaceInTheThemesBackground) {
  Start(ProgramUnderTest(), {std::string("GTK_THEME=") + GetParam().theme});
  const Rect client = Client();
  const Pixels untouched = WaitForScreen(display_, client, [&](const Pixels& shown) {
    return BoundsOfAllBut(shown, GetParam().face) == kButton;
  });
  EXPECT_EQ(Describe(BoundsOfAllBut(untouched, GetParam().face)), Describe(kButton));
  ClickButton();
  EXPECT_TRUE(PictureShows(FullPlot(), std::string("penplot-theme-") + GetParam().theme));
}

INSTANTIATE_TEST_SUITE_P(Themes, UnderTheme,
                         ::testing::Values(ThemeCase{"Adwaita", kAdwaitaFace},
                                           ThemeCase{"Adwaita:dark", 0x353535},
                                           ThemeCase{"HighContrastInverse", 0x303030}),
                         [](const auto& info) {
                           std::string name = info.param.theme;
                           for (char& c : name)
                             c = c == ':' ? '_' : c;
                           return name;
                         });

// An XSETTINGS manager, as a desktop runs one, whose settings the test changes.
class XSettings {
 public:
  XSettings(XDisplay& display, const std::string& settings)
      : file_(std::filesystem::temp_directory_path() /
              ("penplot-xsettings-" + std::to_string(::getpid()))) {
    std::ofstream(file_) << settings;
    LaunchOptions options;
    options.arguments = {"-c", file_.string()};
    manager_ = std::make_unique<LaunchedProgram>("xsettingsd", std::vector<std::string>{}, options);
    WaitUntil([&] { return display.SelectionOwned("_XSETTINGS_S0"); });
  }
  ~XSettings() {
    manager_.reset();
    std::filesystem::remove(file_);
  }
  void Change(const std::string& settings) {
    std::ofstream(file_) << settings;
    ::kill(manager_->Pid(), SIGHUP);  // it reads its file again
  }

 private:
  std::filesystem::path file_;
  std::unique_ptr<LaunchedProgram> manager_;
};

struct DensityChange {
  const char* name;
  const char* before;    // the XSETTINGS the program starts under
  const char* after;     // and those the desktop changes to
  DensityLayout layout;  // the window's afterwards
};

void PrintTo(const DensityChange& row, std::ostream* out) {
  *out << row.name;
}

class WhenTheDesktopChanges : public PenplotWindow,
                              public ::testing::WithParamInterface<DensityChange> {};

// The desktop changes the density while the program runs: the form is laid
// out as it opens at the new density, the picture drawn for the old one goes,
// and the next press draws for the new one.
TEST_P(WhenTheDesktopChanges, LaysItselfOutAgain) {
  const DensityChange& row = GetParam();
  XSettings settings(display_, row.before);
  Start();
  MoveToTheCorner();
  EXPECT_EQ(Client().Width(), suite::kClientWidth);
  ClickButton();
  ASSERT_TRUE(PictureShows(FullPlot(), std::string("penplot-before-") + row.name));

  settings.Change(row.after);
  ExpectLaidOutAndDrawing(row.layout, std::string("penplot-after-") + row.name);
}

// At 144 the font is 17 pixels high and its text 20: everything by 20/13.
// GNOME going from 100 % to 200 % on X11 doubles the scale and Xft.dpi and
// keeps the unscaled density at 96: 192 in device pixels.
INSTANTIATE_TEST_SUITE_P(
    Changes, WhenTheDesktopChanges,
    ::testing::Values(
        DensityChange{
            "xft_dpi_96_to_144",
            "Xft/DPI 98304\n",
            "Xft/DPI 147456\n",
            {144, 834, 538, Rect{320, 480, 320 + 186, 480 + 38}, Rect{6, 0, 6 + 825, 457}}},
        DensityChange{
            "scale_1_to_2", "Xft/DPI 98304\nGdk/WindowScalingFactor 1\nGdk/UnscaledDPI 98304\n",
            "Xft/DPI 196608\nGdk/WindowScalingFactor 2\nGdk/UnscaledDPI 98304\n", kLayoutAt192}),
    [](const auto& info) { return std::string(info.param.name); });

// Xft.dpi 192 at scale 1 becomes 96 at scale 2, GNOME's 200 %: the same
// density in device pixels, so the picture drawn for it stays, and the
// controls keep their device pixels in the new logical ones.
TEST_F(PenplotWindow, KeepsItsPictureWhenTheScaleTakesOverTheDensity) {
  XSettings settings(display_, "Xft/DPI 196608\n");
  Start();
  MoveToTheCorner();
  ASSERT_TRUE(PressAndExpectPlot(kLayoutAt192, "penplot-xft-dpi-192"));

  settings.Change("Xft/DPI 196608\nGdk/WindowScalingFactor 2\nGdk/UnscaledDPI 98304\n");
  const Rect picture = kLayoutAt192.picture;
  const Rect client{0, 0, kLayoutAt192.clientWidth, kLayoutAt192.clientHeight};
  // Below the picture: the face and the button alone, where they were.
  const Rect below{0, picture.bottom, client.right, client.bottom};
  const Pixels shown = WaitForScreen(display_, below, [&](const Pixels& shown) {
    return BoundsOfAllBut(shown, FaceColour()) == kLayoutAt192.button.Offset(0, -below.top);
  });
  EXPECT_EQ(Describe(BoundsOfAllBut(shown, FaceColour())),
            Describe(kLayoutAt192.button.Offset(0, -below.top)));
  EXPECT_TRUE(WaitUntil([&] { return Client() == client; })) << Describe(Client());
  EXPECT_TRUE(PressAndExpectPlot(kLayoutAt192, "penplot-kept-at-scale-2"));
}

}  // namespace
}  // namespace gtktest
