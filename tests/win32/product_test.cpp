// The shipped 32-bit program, started once, as a user on 64-bit Windows would
// start it: its window, a press by real input, the picture it draws, closing.
// This test is a 64-bit program; the 32-bit one runs through emulation and
// takes minutes to start, so one start checks everything, and the picture is
// held against the 64-bit program's, taken from the screen the same way.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "plot/function_plot.h"
#include "tests/plot_expectations.h"
#include "tests/support/launched_program.h"
#include "tests/support/picture_match.h"
#include "tests/support/polling.h"
#include "tests/support/real_input.h"
#include "tests/support/screen_pixels.h"
#include "winkit/win32/bitmap.h"

namespace {

using namespace std::chrono_literals;
using wintest::LaunchedProgram;
using wintest::Pixels;

constexpr wchar_t kCaption[] = L"Рисование графика функции пером";
constexpr wchar_t kButtonCaption[] = L"Построить график";
constexpr RECT kFormPlace{192, 107, 192 + 550, 107 + 377};
constexpr RECT kButtonPlace{208, 312, 208 + 121, 312 + 25};
constexpr POINT kPictureOrigin{4, 0};  // in the form's client area

// Emulated, the program needs minutes to show its window and seconds for
// what a native one does at once.
constexpr auto kEmulatedStart = 20min;
constexpr auto kEmulatedStep = 3min;

std::string Describe(const RECT& rect) {
  return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ")-(" +
         std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + ")";
}

RECT WindowPlace(HWND window) {
  RECT rect{};
  ::GetWindowRect(window, &rect);
  return rect;
}

RECT PlaceInParent(HWND child) {
  RECT rect = WindowPlace(child);
  ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT PictureOnScreen(HWND form) {
  POINT origin{kPictureOrigin.x, kPictureOrigin.y};
  ::ClientToScreen(form, &origin);
  return {origin.x, origin.y, origin.x + kPictureWidth, origin.y + kPictureHeight};
}

std::uint32_t FaceColour() {
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  return GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face);
}

// How many pixels of the client area, the button's place left out, are not
// the face colour: none on a window as it opens.
int PaintedPixels(const Pixels& client) {
  int count = 0;
  for (int y = 0; y < client.Height(); ++y) {
    for (int x = 0; x < client.Width(); ++x) {
      count += !::PtInRect(&kButtonPlace, POINT{x, y}) && client.At(x, y) != FaceColour();
    }
  }
  return count;
}

RECT ClientOnScreen(HWND form) {
  RECT client{};
  ::GetClientRect(form, &client);
  POINT origin{0, 0};
  ::ClientToScreen(form, &origin);
  ::OffsetRect(&client, origin.x, origin.y);
  return client;
}

Pixels RenderedPlot() {
  TBitmap bitmap(kPictureWidth, kPictureHeight);
  plot::DrawFunctionPlot(bitmap.Canvas(), kPictureWidth, kPictureHeight);
  return Pixels::FromBitmap(bitmap);
}

bool IsWow64(const LaunchedProgram& program) {
  HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, program.Id());
  BOOL wow64 = FALSE;
  if (process) {
    ::IsWow64Process(process, &wow64);
    ::CloseHandle(process);
  }
  return wow64 != FALSE;
}

// The 64-bit program's picture after a click, read from the screen; the
// program is closed again before the 32-bit one opens in the same place.
Pixels SixtyFourBitPicture() {
  LaunchedProgram program(wintest::ProgramFromCommandLine(1));
  const HWND form = program.WaitForWindow(L"TForm1");
  if (!form)
    return {};
  const HWND button = ::FindWindowExW(form, nullptr, L"TButton", nullptr);
  wintest::BringToFront(form);
  wintest::ClickCentreOf(button);
  const Pixels plot = RenderedPlot();
  Pixels shown = wintest::WaitForScreen(PictureOnScreen(form), plot);
  ::PostMessageW(form, WM_CLOSE, 0, 0);
  program.WaitForExit();
  return shown;
}

TEST(ThirtyTwoBitProgram, OpensDrawsOnAPressAsTheSixtyFourBitOneAndClosesWithExitCodeZero) {
  ::GetDesktopWindow();  // the desktop comes up as a 64-bit process, not through emulation

  const Pixels expected = SixtyFourBitPicture();
  ASSERT_TRUE(SamePicture(RenderedPlot(), expected, L"product-64-bit"))
      << "the 64-bit program's picture, which the 32-bit one is held against";

  const auto started = std::chrono::steady_clock::now();
  LaunchedProgram program(wintest::ProgramFromCommandLine(0));
  const HWND form = program.WaitForWindow(L"TForm1", kEmulatedStart);
  ASSERT_NE(form, nullptr) << "no TForm1 window came up";
  std::printf("the 32-bit program showed its window after %.1f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  EXPECT_TRUE(IsWow64(program)) << "the program under test must be the 32-bit one";

  EXPECT_EQ(wintest::WindowText(form), kCaption);
  EXPECT_EQ(Describe(WindowPlace(form)), Describe(kFormPlace));
  const HWND application = ::GetWindow(form, GW_OWNER);
  EXPECT_EQ(program.TopLevelWindows(L"TApplication"), std::vector<HWND>{application});
  EXPECT_EQ(wintest::WindowText(application), L"penplot");
  const HWND button = ::FindWindowExW(form, nullptr, L"TButton", nullptr);
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(wintest::ChildWindows(form), std::vector<HWND>{button}) << "one child window";
  EXPECT_EQ(wintest::WindowText(button), kButtonCaption);
  EXPECT_EQ(Describe(PlaceInParent(button)), Describe(kButtonPlace));

  const Pixels opened = wintest::WaitForScreen(
      ClientOnScreen(form), [](const Pixels& shown) { return PaintedPixels(shown) == 0; },
      kEmulatedStep);
  EXPECT_EQ(PaintedPixels(opened), 0) << "before a press the client area is the face colour";

  ASSERT_TRUE(wintest::BringToFront(form));
  ASSERT_TRUE(wintest::ClickCentreOf(button));
  const Pixels pressed = wintest::WaitForScreen(PictureOnScreen(form), expected, kEmulatedStep);
  EXPECT_TRUE(SamePicture(expected, pressed, L"product-32-bit"));

  ASSERT_TRUE(::PostMessageW(form, WM_CLOSE, 0, 0));
  const auto exitCode = program.WaitForExit(kEmulatedStep);
  ASSERT_TRUE(exitCode) << "still running";
  EXPECT_EQ(*exitCode, 0u);
}

}  // namespace
