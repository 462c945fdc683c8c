// The program seen from outside, as only Windows shows it: its window's
// styles and application window, the scroll bars' ranges, Alt+F4, the error
// box's icon and button, ten thousand presses. What every backend shares is
// in tests/suite/window_suite.cpp, run here through windows_driver.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/real_input.h"
#include "tests/support/scroll_probe.h"
#include "tests/win/gdi_reference.h"
#include "tests/win/penplot_window.h"

namespace {

using namespace wintest;

const Pixels& FullPlot() {
  static const Pixels plot = GdiReferencePlot(kPictureWidth, kPictureHeight, 96);
  return plot;
}

TEST_F(PenplotWindow, OpensWithItsStylesAndApplicationWindow) {
  Start();
  RECT outer{};
  ::GetWindowRect(form_, &outer);
  EXPECT_EQ(Describe(outer), Describe({192, 107, 192 + 550, 107 + 377}));
  const DWORD style = ::GetWindowLongW(form_, GWL_STYLE);
  for (DWORD flag : {WS_CAPTION, WS_THICKFRAME, WS_SYSMENU, WS_MINIMIZEBOX, WS_MAXIMIZEBOX}) {
    EXPECT_EQ(style & flag, flag) << "style " << std::hex << style << " lacks " << flag;
  }
  EXPECT_EQ(ScrollBarStyles(form_), 0u);

  const HWND application = ::GetWindow(form_, GW_OWNER);
  ASSERT_EQ(program_->TopLevelWindows(L"TApplication"), std::vector<HWND>{application});
  // The file's name as stored (penplot.exe), all but its first letter lowered.
  EXPECT_EQ(wintest::WindowText(application), L"penplot");
  RECT applicationRect{};
  ::GetWindowRect(application, &applicationRect);
  EXPECT_TRUE(::IsRectEmpty(&applicationRect)) << Describe(applicationRect);

  ASSERT_EQ(wintest::ChildWindows(form_), std::vector<HWND>{button_}) << "one child window";
  EXPECT_EQ(wintest::WindowText(button_), kButtonCaption);
}

TEST_F(PenplotWindow, ScrollBarsSpanTheControlsAndGoWhenAllFits) {
  Start();
  ASSERT_EQ(ScrollBarStyles(form_), 0u) << "the designed size needs no scroll bars";
  wintest::ScrollProbe probe(form_);

  // Room for 400 × 200 before the bars take their share: too small both ways.
  RECT frame{0, 0, 400, 200};
  ::AdjustWindowRectEx(&frame, ::GetWindowLongW(form_, GWL_STYLE) & ~(WS_HSCROLL | WS_VSCROLL),
                       FALSE, 0);
  ASSERT_TRUE(::SetWindowPos(form_, nullptr, 0, 0, frame.right - frame.left,
                             frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
  ASSERT_EQ(ScrollBarStyles(form_), static_cast<DWORD>(WS_HSCROLL | WS_VSCROLL));
  RECT client{};
  ::GetClientRect(form_, &client);
  EXPECT_EQ(client.right, 400 - ::GetSystemMetrics(SM_CXVSCROLL));
  EXPECT_EQ(client.bottom, 200 - ::GetSystemMetrics(SM_CYHSCROLL));
  const auto small = probe.Read();
  ASSERT_TRUE(small) << "the scroll probe got no answer";
  for (auto [name, info, extent, page] :
       {std::tuple{"horizontal", small->horizontal, kExtentWidth, client.right},
        std::tuple{"vertical", small->vertical, kExtentHeight, client.bottom}}) {
    EXPECT_EQ(info.nMin, 0) << name;
    EXPECT_EQ(info.nMax, extent - 1) << name;
    EXPECT_EQ(info.nPage, static_cast<UINT>(page)) << name;
    EXPECT_EQ(info.nPos, 0) << name;
  }

  // Large enough for everything: no bars, nothing scrolled.
  ASSERT_TRUE(
      ::SetWindowPos(form_, nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_EQ(ScrollBarStyles(form_), 0u);
  const auto large = probe.Read();
  ASSERT_TRUE(large) << "the scroll probe got no answer";
  EXPECT_EQ(large->horizontal.nPos, 0);
  EXPECT_EQ(large->vertical.nPos, 0);
  EXPECT_EQ(Describe(PlaceInParent(button_)), Describe(kButtonPlace));
}

// However a press comes, the repaint it asks for is the same: the whole
// client area, asked for once as its handler ends (a request in the middle of
// the drawing slows the strokes after it).
TEST_F(PenplotWindow, EveryKindOfPressAsksForTheSameRepaint) {
  Start();
  ASSERT_TRUE(wintest::BringToFront(form_));
  wintest::ScrollProbe probe(form_);
  RECT client{};
  ::GetClientRect(form_, &client);
  struct Way {
    const char* name;
    std::function<bool()> press;
  };
  const Way ways[] = {
      {"click", [&] { return wintest::ClickCentreOf(button_); }},
      {"Enter", [] { return wintest::PressKeys({VK_RETURN}), true; }},
      {"Space", [] { return wintest::PressKeys({VK_SPACE}), true; }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    ASSERT_TRUE(probe.Read()) << "the probe got no answer";  // what was painted before
    ASSERT_TRUE(way.press());
    std::optional<wintest::ScrollBars> read;
    ASSERT_TRUE(wintest::WaitUntil([&] {
      read = probe.Read();
      return read && !::IsRectEmpty(&read->painted);
    })) << "no paint after the press";
    EXPECT_EQ(Describe(read->painted), Describe(client));
  }
}

TEST_F(PenplotWindow, AltF4EndsTheProgramWithExitCodeZero) {
  Start();
  // On a display with no window manager the X focus can reach the form
  // after it has become the foreground window; Wine then re-reads the
  // keyboard from X, lets go of the Alt sent a moment before, and F4 lands
  // alone (or Alt, released alone, opens the system menu). A user would
  // press again; so does the test, a bounded number of times, and says so.
  int presses = 0;
  bool closing = false;
  while (!closing && presses < 3) {
    if (presses > 0)
      wintest::PressKeys({VK_ESCAPE});  // leaves a system menu opened by a lone Alt
    ASSERT_TRUE(wintest::BringToFront(form_));
    wintest::PressKeys({VK_MENU, VK_F4});
    ++presses;
    closing = wintest::WaitUntil([&] { return !::IsWindowVisible(form_); },
                                 std::chrono::milliseconds(3000));
  }
  ASSERT_TRUE(closing) << "Alt+F4 pressed " << presses << " times; the window stays";
  if (presses > 1)
    std::printf("Alt+F4 took %d presses\n", presses);
  const auto exitCode = program_->WaitForExit();
  ASSERT_TRUE(exitCode) << "still running";
  EXPECT_EQ(*exitCode, 0u);
}

// The static control of a message box that shows its icon.
HWND IconOf(HWND box) {
  for (HWND child : wintest::ChildWindows(box)) {
    if (wintest::ClassOf(child) == L"Static" &&
        (::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
      return child;
    }
  }
  return nullptr;
}

// A failed press's box: the error icon, OK alone, the application window
// titled like it, the form enabled again once it is answered.
TEST_F(PenplotWindow, AFailedPressShowsAnErrorBoxWithItsIconAndOK) {
  const auto program = folder_.emplace().Path() / L"PENPLOT.EXE";
  ASSERT_TRUE(::CopyFileW(wintest::ProgramFromCommandLine(1).c_str(), program.c_str(), TRUE));
  LaunchOptions options;
  options.environment = {{L"WINKIT_FAIL", L"line:266"}};
  Start(program.wstring(), options);
  EXPECT_EQ(wintest::WindowText(::GetWindow(form_, GW_OWNER)), L"Penplot");

  ASSERT_TRUE(wintest::BringToFront(form_));
  ASSERT_TRUE(wintest::ClickCentreOf(button_));
  const HWND box = program_->WaitForWindow(L"#32770");
  ASSERT_NE(box, nullptr) << "no message box";
  std::vector<int> buttons;
  for (HWND child : wintest::ChildWindows(box)) {
    if (::IsWindowVisible(child) && wintest::ClassOf(child) == L"Button") {
      buttons.push_back(::GetDlgCtrlID(child));
    }
  }
  EXPECT_EQ(buttons, std::vector<int>{IDOK});
  const HWND icon = IconOf(box);
  ASSERT_NE(icon, nullptr) << "no icon";
  RECT iconRect{};
  ::GetWindowRect(icon, &iconRect);
  // Drawn here the same size, on the colour the box shows at its corner.
  const auto errorIcon = [](const Pixels& shown) {
    return IconOn(::LoadIconW(nullptr, IDI_ERROR), shown.Width(), shown.Height(), shown.At(0, 0));
  };
  const Pixels iconShown = wintest::WaitForScreen(
      iconRect, [&](const Pixels& shown) { return shown == errorIcon(shown); });
  EXPECT_TRUE(Matches(errorIcon(iconShown), iconShown, L"penplot-box-icon"));

  // Out of the picture's way, the box lets it show what the press drew.
  ASSERT_TRUE(
      ::SetWindowPos(box, nullptr, 800, 560, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_TRUE(PictureShows(GdiReferencePlot(kPictureWidth, kPictureHeight, 96, 265),
                           L"penplot-failed-press-box-up"));

  ASSERT_TRUE(wintest::ClickCentreOf(::GetDlgItem(box, IDOK)));
  EXPECT_TRUE(wintest::WaitUntil([&] { return !::IsWindow(box); })) << "the box stays";
  EXPECT_TRUE(::IsWindowEnabled(form_));
}

class ManyPresses : public PenplotWindow {};

TEST_F(ManyPresses, TenThousandLeaveTheSamePictureAndAWindowThatAnswers) {
  constexpr int kPresses = 10000, kBatch = 500;
  Start();
  const WPARAM clicked = MAKEWPARAM(::GetDlgCtrlID(button_), BN_CLICKED);
  for (int done = 0; done < kPresses; done += kBatch) {
    for (int k = 0; k < kBatch; ++k) {
      ASSERT_TRUE(::PostMessageW(form_, WM_COMMAND, clicked, reinterpret_cast<LPARAM>(button_)));
    }
    // Sent messages go ahead of posted ones: the window answers while busy.
    DWORD_PTR result = 0;
    ASSERT_TRUE(::SendMessageTimeoutW(form_, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result))
        << "no answer after " << done << " presses";
    // A marker posted behind the batch: once the button shows it, the batch ran.
    ASSERT_TRUE(::PostMessageW(button_, BM_SETSTATE, TRUE, 0));
    ASSERT_TRUE(wintest::WaitUntil(
        [&] { return (::SendMessageW(button_, BM_GETSTATE, 0, 0) & BST_PUSHED) != 0; },
        std::chrono::seconds(60)))
        << "presses up to " << done + kBatch << " not done";
    ::SendMessageW(button_, BM_SETSTATE, FALSE, 0);
  }
  EXPECT_TRUE(program_->Running());
  EXPECT_EQ(program_->TopLevelWindows(L"#32770"), std::vector<HWND>{}) << "an error box";
  EXPECT_TRUE(PictureShows(FullPlot(), L"penplot-many-presses"));
}

}  // namespace
