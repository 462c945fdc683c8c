// The real main window moved to other densities in this process, as a
// per-monitor aware program is when it goes to another monitor: the window
// takes the rectangle the system suggests, the font, the controls and the
// picture follow the density, and the next press draws the picture at its
// new size exactly as plain GDI draws it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "plot/function_plot.h"
#include "tests/support/messages.h"
#include "tests/support/screen_pixels.h"
#include "tests/win/gdi_reference.h"
#include "ui/main2.h"
#include "winkit/bitmap.h"
#include "winkit/win32/native.h"

namespace {

// From the window's definition: its font and design text height, and the
// two controls' places at 96 pixels per inch.
constexpr int kDesignFontHeight = -11, kDesignTextHeight = 13;
constexpr RECT kImage1{4, 0, 4 + 536, 0 + 297};
constexpr RECT kButton1{208, 312, 208 + 121, 312 + 25};

// v × numerator / denominator for positive values, halves rounded up.
int Scaled(int v, int numerator, int denominator) {
  return (2 * v * numerator + denominator) / (2 * denominator);
}

RECT ScaledRect(const RECT& r, int numerator, int denominator) {
  const int left = Scaled(r.left, numerator, denominator);
  const int top = Scaled(r.top, numerator, denominator);
  return {left, top, left + Scaled(r.right - r.left, numerator, denominator),
          top + Scaled(r.bottom - r.top, numerator, denominator)};
}

// The text height the layout follows at a density: the form's font made at
// that density and measured on the screen, unless it measures more than a
// quarter away from what the design's text height becomes there.
int LayoutTextHeightAt(int pixelsPerInch) {
  const HFONT font =
      ::CreateFontW(-Scaled(-kDesignFontHeight, pixelsPerInch, 96), 0, 0, 0, FW_NORMAL, FALSE,
                    FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, L"MS Sans Serif");
  const HDC screen = ::GetDC(nullptr);
  const HGDIOBJ previous = ::SelectObject(screen, font);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(screen, &metrics);
  ::SelectObject(screen, previous);
  ::ReleaseDC(nullptr, screen);
  ::DeleteObject(font);
  const int expected = Scaled(kDesignTextHeight, pixelsPerInch, 96);
  const bool plausible =
      metrics.tmHeight * 4 >= expected * 3 && metrics.tmHeight * 4 <= expected * 5;
  return plausible ? metrics.tmHeight : expected;
}

RECT WindowRect(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

// A child window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND child) {
  RECT rect = WindowRect(child);
  ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT ControlRect(const TControl& control) {
  return {control.Left, control.Top, control.Left + control.Width, control.Top + control.Height};
}

::testing::AssertionResult SameRect(const RECT& expected, const RECT& actual) {
  if (EqualRect(&expected, &actual))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "(" << actual.left << "," << actual.top << ")-(" << actual.right << "," << actual.bottom
         << "), expected (" << expected.left << "," << expected.top << ")-(" << expected.right
         << "," << expected.bottom << ")";
}

int FontHeight(HFONT font) {
  LOGFONTW logFont{};
  if (!::GetObjectW(font, sizeof(logFont), &logFont))
    return 0;
  return logFont.lfHeight;
}

void Press() {
  ::SendMessageW(winkit::win32::WindowOf(*Form1->Button1), BM_CLICK, 0, 0);
  wintest::PumpMessages();
}

class DensityChange : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    application = new TApplication;
    application->Initialize();
    application->CreateForm(Form1);
    ::ShowWindow(winkit::win32::WindowOf(*Form1), SW_SHOWNORMAL);
    ::UpdateWindow(winkit::win32::WindowOf(*Form1));
    wintest::PumpMessages();
  }
  static void TearDownTestSuite() { delete application; }
  static TApplication* application;
};
TApplication* DensityChange::application = nullptr;

TEST_F(DensityChange, LayoutFontAndPictureFollowTheSuggestedDensity) {
  ASSERT_EQ(Form1->PixelsPerInch(), 96) << "the test process should start at 96 ppi";
  const HWND form = winkit::win32::WindowOf(*Form1);
  // The frame around the client area, kept as the window grows.
  RECT client{};
  ::GetClientRect(form, &client);
  const RECT start = WindowRect(form);
  const SIZE frame{start.right - start.left - client.right,
                   start.bottom - start.top - client.bottom};

  for (int dpi : {120, 144, 192, 96}) {
    SCOPED_TRACE(::testing::Message() << dpi << " ppi");
    Press();  // a picture at the old density, which the change must clear
    ASSERT_FALSE(Form1->Image1->Picture.Empty());

    const int textHeight = LayoutTextHeightAt(dpi);
    const RECT image = ScaledRect(kImage1, textHeight, kDesignTextHeight);
    const RECT button = ScaledRect(kButton1, textHeight, kDesignTextHeight);
    // Room for the controls and a margin, as the system suggests on a move.
    const int margin = Scaled(8, dpi, 96);
    const RECT suggested{
        start.left + 10, start.top + 10,
        start.left + 10 + frame.cx + std::max(image.right, button.right) + margin,
        start.top + 10 + frame.cy + std::max(image.bottom, button.bottom) + margin};
    ::SendMessageW(form, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    wintest::PumpMessages();

    EXPECT_EQ(Form1->PixelsPerInch(), dpi);
    EXPECT_TRUE(SameRect(suggested, WindowRect(form))) << "window";
    EXPECT_TRUE(SameRect(image, ControlRect(*Form1->Image1))) << "Image1";
    EXPECT_TRUE(SameRect(button, ControlRect(*Form1->Button1))) << "Button1 as the form has it";
    EXPECT_TRUE(SameRect(button, RectInParent(winkit::win32::WindowOf(*Form1->Button1))))
        << "Button1's window";
    const auto buttonFont = reinterpret_cast<HFONT>(
        ::SendMessageW(winkit::win32::WindowOf(*Form1->Button1), WM_GETFONT, 0, 0));
    EXPECT_EQ(buttonFont, winkit::win32::FontOf(*Form1));
    EXPECT_EQ(FontHeight(buttonFont), -Scaled(-kDesignFontHeight, dpi, 96)) << "button's font";
    EXPECT_TRUE(Form1->Image1->Picture.Empty()) << "the old density's picture is kept";
    const LONG style = ::GetWindowLongW(form, GWL_STYLE);
    EXPECT_EQ(style & (WS_HSCROLL | WS_VSCROLL), 0) << "scroll bars at a size that has room";

    Press();
    ASSERT_FALSE(Form1->Image1->Picture.Empty());
    const TBitmap& picture = *Form1->Image1->Picture.Bitmap();
    const int w = image.right - image.left, h = image.bottom - image.top;
    ASSERT_EQ(picture.Width(), w);
    ASSERT_EQ(picture.Height(), h);
    const wintest::Pixels drawn = wintest::Pixels::FromBitmap(picture);
    const wintest::Pixels reference = wintest::GdiReferencePlot(w, h, dpi);
    const std::string difference = wintest::Difference(reference, drawn);
    EXPECT_EQ(difference, "");
    if (!difference.empty()) {
      const std::wstring name = L"density_" + std::to_wstring(dpi);
      wintest::SaveBitmapFile(drawn, name + L"_drawn.bmp");
      wintest::SaveBitmapFile(reference, name + L"_reference.bmp");
    }
  }
}

// A suggested rectangle too small for the controls: the scroll bars reach
// exactly the controls' extent at the new density.
TEST_F(DensityChange, ScrollBarsReachTheControlsAtTheNewDensity) {
  constexpr int dpi = 192;
  const int textHeight = LayoutTextHeightAt(dpi);
  const RECT image = ScaledRect(kImage1, textHeight, kDesignTextHeight);
  const RECT button = ScaledRect(kButton1, textHeight, kDesignTextHeight);
  const RECT start = WindowRect(winkit::win32::WindowOf(*Form1));
  const RECT suggested{start.left, start.top, start.left + 400, start.top + 300};
  ::SendMessageW(winkit::win32::WindowOf(*Form1), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
  wintest::PumpMessages();
  ASSERT_TRUE(SameRect(suggested, WindowRect(winkit::win32::WindowOf(*Form1))));

  struct Case {
    int bar;
    DWORD style;
    int extent;
  };
  for (auto [bar, style, extent] :
       {Case{SB_HORZ, WS_HSCROLL, std::max(image.right, button.right)},
        Case{SB_VERT, WS_VSCROLL, std::max(image.bottom, button.bottom)}}) {
    SCOPED_TRACE(bar == SB_HORZ ? "horizontal" : "vertical");
    EXPECT_NE(::GetWindowLongW(winkit::win32::WindowOf(*Form1), GWL_STYLE) & style, 0u)
        << "no scroll bar";
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE;
    ASSERT_TRUE(::GetScrollInfo(winkit::win32::WindowOf(*Form1), bar, &info));
    EXPECT_EQ(info.nMax + 1, extent);
  }
}

// The program's own picture, drawn through the class layer on a TBitmap, is
// the picture plain GDI draws: the right pens, widths, colours and caption,
// at the design density and, composed for them, at denser ones.
TEST(PictureAgainstPlainGdi, ClassLayerPictureEqualsPlainGdiPicture) {
  struct Case {
    int w, h, dpi;
  };
  for (auto [w, h, dpi] : {Case{536, 297, 96}, Case{670, 371, 120}, Case{536, 297, 144},
                           Case{804, 446, 144}, Case{1072, 594, 192}, Case{300, 200, 96}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h << " at " << dpi << " ppi");
    TBitmap bitmap(w, h, dpi);
    plot::DrawFunctionPlot(bitmap.Canvas(), w, h);
    EXPECT_EQ(wintest::Difference(wintest::GdiReferencePlot(w, h, dpi),
                                  wintest::Pixels::FromBitmap(bitmap)),
              "");
  }
}

}  // namespace
