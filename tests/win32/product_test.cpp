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

#include "tests/support/real_input.h"
#include "tests/win/gdi_reference.h"
#include "tests/win/penplot_window.h"

namespace {

using namespace std::chrono_literals;
using wintest::Describe;
using wintest::kButtonCaption;
using wintest::kButtonPlace;
using wintest::kCaption;
using wintest::LaunchedProgram;
using wintest::Pixels;
using wintest::PlaceInParent;

constexpr RECT kFormPlace{192, 107, 192 + 550, 107 + 377};

// Emulated, the program needs minutes to show its window and seconds for
// what a native one does at once.
constexpr auto kEmulatedStart = 20min;
constexpr auto kEmulatedStep = 3min;

// Before a press the client area is the face colour but for the button.
int PaintedPixels(const Pixels& client) {
  return wintest::PixelsOtherThan(client, wintest::FaceColour(), wintest::kButtonPlace);
}

const Pixels& RenderedPlot() {
  static const Pixels plot = wintest::GdiReferencePlot(kPictureWidth, kPictureHeight, 96);
  return plot;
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
  Pixels shown = wintest::WaitForScreen(wintest::PictureOnScreen(form), RenderedPlot());
  ::PostMessageW(form, WM_CLOSE, 0, 0);
  program.WaitForExit();
  return shown;
}

TEST(ThirtyTwoBitProgram, OpensDrawsOnAPressAsTheSixtyFourBitOneAndClosesWithExitCodeZero) {
  ::GetDesktopWindow();  // the desktop comes up as a 64-bit process, not through emulation

  const Pixels expected = SixtyFourBitPicture();
  ASSERT_TRUE(wintest::SamePicture(RenderedPlot(), expected, L"product-64-bit"))
      << "the 64-bit program's picture, which the 32-bit one is held against";

  const auto started = std::chrono::steady_clock::now();
  LaunchedProgram program(wintest::ProgramFromCommandLine(0));
  const HWND form = program.WaitForWindow(L"TForm1", kEmulatedStart);
  ASSERT_NE(form, nullptr) << "no TForm1 window came up";
  std::printf("the 32-bit program showed its window after %.1f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  EXPECT_TRUE(IsWow64(program)) << "the program under test must be the 32-bit one";

  EXPECT_EQ(wintest::WindowText(form), kCaption);
  RECT outer{};
  ::GetWindowRect(form, &outer);
  EXPECT_EQ(Describe(outer), Describe(kFormPlace));
  const HWND application = ::GetWindow(form, GW_OWNER);
  EXPECT_EQ(program.TopLevelWindows(L"TApplication"), std::vector<HWND>{application});
  EXPECT_EQ(wintest::WindowText(application), L"penplot");
  const HWND button = ::FindWindowExW(form, nullptr, L"TButton", nullptr);
  ASSERT_NE(button, nullptr);
  ASSERT_EQ(wintest::ChildWindows(form), std::vector<HWND>{button}) << "one child window";
  EXPECT_EQ(wintest::WindowText(button), kButtonCaption);
  EXPECT_EQ(Describe(PlaceInParent(button)), Describe(kButtonPlace));

  const Pixels opened = wintest::WaitForScreen(
      wintest::ClientOnScreen(form), [](const Pixels& shown) { return PaintedPixels(shown) == 0; },
      kEmulatedStep);
  EXPECT_EQ(PaintedPixels(opened), 0) << "before a press the client area is the face colour";

  ASSERT_TRUE(wintest::BringToFront(form));
  ASSERT_TRUE(wintest::ClickCentreOf(button));
  const Pixels pressed =
      wintest::WaitForScreen(wintest::PictureOnScreen(form), expected, kEmulatedStep);
  EXPECT_TRUE(wintest::SamePicture(expected, pressed, L"product-32-bit"));

  ASSERT_TRUE(::PostMessageW(form, WM_CLOSE, 0, 0));
  const auto exitCode = program.WaitForExit(kEmulatedStep);
  ASSERT_TRUE(exitCode) << "still running";
  EXPECT_EQ(*exitCode, 0u);
}

}  // namespace
