// The program seen from outside: started in a process of its own, driven
// with real input, its picture read back from the screen and compared with
// the same plot rendered here.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "plot/function_plot.h"
#include "tests/plot_expectations.h"
#include "tests/support/launched_program.h"
#include "tests/support/polling.h"
#include "tests/support/real_input.h"
#include "tests/support/screen_pixels.h"
#include "tests/support/scroll_probe.h"
#include "tests/win/penplot_window.h"
#include "winkit/win32/bitmap.h"

namespace {

using wintest::LaunchedProgram;
using wintest::LaunchOptions;
using wintest::Pixels;
using namespace wintest;

// rest, the caption included: what a press that fails there leaves behind.
class CutShortCanvas : public winkit::CanvasOps {
 public:
  CutShortCanvas(TCanvas& target, int lines) : target_(target), lines_(lines) {}

  int PixelsPerInch() const override { return target_.PixelsPerInch(); }
  void SetPenWidth(int width) override { target_.SetPenWidth(width); }
  void SetPenColor(TColor color) override { target_.SetPenColor(color); }
  void SetFontSize(int points) override { target_.SetFontSize(points); }
  void MoveTo(int x, int y) override { target_.MoveTo(x, y); }
  void LineTo(int x, int y) override {
    if (lines_ > 0)
      target_.LineTo(x, y);
    --lines_;
  }
  void TextOut(int, int, std::string_view) override {}

 private:
  TCanvas& target_;
  int lines_;
};

// The picture after a press that drew only its first `lines` lines,
// rendered here on the same kind of bitmap.
Pixels PlotDrawnUpTo(int lines) {
  TBitmap bitmap(kPictureWidth, kPictureHeight);
  CutShortCanvas canvas(bitmap.Canvas(), lines);
  plot::DrawFunctionPlot(canvas, kPictureWidth, kPictureHeight);
  return Pixels::FromBitmap(bitmap);
}

const Pixels& FullPlot() {
  static const Pixels plot = [] {
    TBitmap bitmap(kPictureWidth, kPictureHeight);
    plot::DrawFunctionPlot(bitmap.Canvas(), kPictureWidth, kPictureHeight);
    return Pixels::FromBitmap(bitmap);
  }();
  return plot;
}

TEST_F(PenplotWindow, OpensWithTheDesignedLayout) {
  Start();
  EXPECT_EQ(wintest::WindowText(form_), kCaption);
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
  EXPECT_EQ(Describe(PlaceInParent(button_)), Describe(kButtonPlace));

  // No press yet: the client area is the face colour all over, but for the button.
  const Pixels shown = wintest::WaitForScreen(ClientOnScreen(), [](const Pixels& shown) {
    return PixelsOtherThan(shown, FaceColour(), kButtonPlace) == 0;
  });
  EXPECT_EQ(PixelsOtherThan(shown, FaceColour(), kButtonPlace), 0);

  ASSERT_TRUE(wintest::BringToFront(form_));
  GUITHREADINFO thread{};
  thread.cbSize = sizeof(thread);
  EXPECT_TRUE(wintest::WaitUntil([&] {
    return ::GetGUIThreadInfo(program_->MainThreadId(), &thread) && thread.hwndFocus == button_;
  })) << "the focus is on "
      << thread.hwndFocus;
  EXPECT_EQ(thread.hwndActive, form_);
}

enum class Press { MouseClick, EnterKey, SpaceKey };

class PressingTheButton : public PenplotWindow, public ::testing::WithParamInterface<Press> {
 protected:
  void PressButton() {
    switch (GetParam()) {
      case Press::MouseClick:
        ASSERT_TRUE(wintest::ClickCentreOf(button_));
        break;
      case Press::EnterKey:
        wintest::PressKeys({VK_RETURN});
        break;
      case Press::SpaceKey:
        wintest::PressKeys({VK_SPACE});
        break;
    }
  }
};

TEST_P(PressingTheButton, DrawsThePlotAndTheSameAgainAndAgain) {
  Start();
  ASSERT_TRUE(wintest::BringToFront(form_));
  ASSERT_TRUE(ButtonHasTheFocus());
  PressButton();
  const Pixels shown = wintest::WaitForScreen(PictureOnScreen(), FullPlot());
  EXPECT_TRUE(Matches(FullPlot(), shown, L"penplot-first-press"));
  for (auto [column, row] : kKnownCurvePoints) {
    if (column < kPictureWidth) {
      EXPECT_EQ(shown.At(column, row), kBlue) << column << ", " << row;
    }
  }
  for (int k = 0; k < 4; ++k)
    PressButton();
  EXPECT_TRUE(PictureShows(FullPlot(), L"penplot-fifth-press"));
}

INSTANTIATE_TEST_SUITE_P(EachWay, PressingTheButton,
                         ::testing::Values(Press::MouseClick, Press::EnterKey, Press::SpaceKey),
                         [](const auto& info) {
                           return std::string(info.param == Press::MouseClick ? "MouseClick"
                                              : info.param == Press::EnterKey ? "EnterKey"
                                                                              : "SpaceKey");
                         });

TEST_F(PenplotWindow, ScrollsWhenSmallAndShowsAllWhenLarge) {
  Start();
  ASSERT_EQ(ScrollBarStyles(form_), 0u) << "the designed size needs no scroll bars";
  wintest::ScrollProbe probe(form_);

  // Room for 400 × 200 before the bars take their share: too small both
  // ways, yet wide enough that the far end still shows the whole button.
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

  // Page down, then right, with the mouse on each bar's track just short of
  // its far arrow, until both bars are at their ends.
  const POINT end{kExtentWidth - client.right, kExtentHeight - client.bottom};
  const RECT shown = ClientOnScreen();
  const POINT pageDown{shown.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2,
                       shown.bottom - ::GetSystemMetrics(SM_CYVSCROLL) - 4};
  const POINT pageRight{shown.right - ::GetSystemMetrics(SM_CXHSCROLL) - 4,
                        shown.bottom + ::GetSystemMetrics(SM_CYHSCROLL) / 2};
  ASSERT_TRUE(wintest::BringToFront(form_));
  POINT at{0, 0};
  for (int click = 0; click < 10 && (at.x != end.x || at.y != end.y); ++click) {
    ASSERT_TRUE(wintest::ClickAt(at.y != end.y ? pageDown : pageRight));
    const POINT before = at;
    wintest::WaitUntil([&] {
      if (const auto now = probe.Read())
        at = {now->horizontal.nPos, now->vertical.nPos};
      return at.x != before.x || at.y != before.y;
    });
  }
  ASSERT_EQ(at.x, end.x);
  ASSERT_EQ(at.y, end.y);

  // The button moved along and is in sight now. A click on it draws the
  // plot, and the picture shows as much of it as is in sight.
  const RECT button = PlaceInParent(button_);
  EXPECT_EQ(Describe(button), Describe(Offset(kButtonPlace, {-end.x, -end.y})));
  EXPECT_EQ(Describe(Intersection(button, client)), Describe(button)) << "the button is in sight";
  ASSERT_TRUE(wintest::ClickCentreOf(button_));
  const RECT picture = PictureOnScreen(end);
  const RECT inSight = Intersection(picture, shown);
  ASSERT_FALSE(::IsRectEmpty(&inSight));
  const Pixels expected = FullPlot().Crop(Offset(inSight, {-picture.left, -picture.top}));
  EXPECT_TRUE(Matches(expected, wintest::WaitForScreen(inSight, expected), L"penplot-scrolled"));

  // Large enough for everything: no bars, nothing scrolled, the whole plot.
  ASSERT_TRUE(
      ::SetWindowPos(form_, nullptr, 0, 0, 800, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_EQ(ScrollBarStyles(form_), 0u);
  const auto large = probe.Read();
  ASSERT_TRUE(large) << "the scroll probe got no answer";
  EXPECT_EQ(large->horizontal.nPos, 0);
  EXPECT_EQ(large->vertical.nPos, 0);
  EXPECT_EQ(Describe(PlaceInParent(button_)), Describe(kButtonPlace));
  EXPECT_TRUE(PictureShows(FullPlot(), L"penplot-enlarged"));
}

enum class CloseBy { CloseMessage, AltF4 };

class Closing : public PenplotWindow, public ::testing::WithParamInterface<CloseBy> {};

TEST_P(Closing, EndsTheProgramWithExitCodeZero) {
  Start();
  if (GetParam() == CloseBy::CloseMessage) {
    ASSERT_TRUE(::PostMessageW(form_, WM_CLOSE, 0, 0));
  } else {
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
  }
  const auto exitCode = program_->WaitForExit();
  ASSERT_TRUE(exitCode) << "still running";
  EXPECT_EQ(*exitCode, 0u);
}

INSTANTIATE_TEST_SUITE_P(EachWay, Closing, ::testing::Values(CloseBy::CloseMessage, CloseBy::AltF4),
                         [](const auto& info) {
                           return std::string(info.param == CloseBy::AltF4 ? "AltF4"
                                                                           : "CloseMessage");
                         });

// and how much of the picture was drawn before.
struct Fault {
  const char* plan;  // as PENPLOT_FAIL takes it
  const wchar_t* text;
  int linesDrawn;
};

void PrintTo(const Fault& fault, std::ostream* out) {
  *out << fault.plan;
}

// The rightmost curve column a press that drew `lines` lines reached, or -1.
int LastCurveColumn(int lines) {
  return lines > 2 ? plot::kAxisColumn + (lines - 3) : -1;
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

// `icon` at its own size on a `background` of width × height.
Pixels IconOn(HICON icon, int width, int height, std::uint32_t background) {
  return Pixels::Drawn(width, height, [&](HDC dc) {
    HBRUSH brush =
        ::CreateSolidBrush(RGB(background >> 16, (background >> 8) & 0xFF, background & 0xFF));
    const RECT all{0, 0, width, height};
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    ::DrawIconEx(dc, 0, 0, icon, 0, 0, 0, nullptr, DI_NORMAL);
  });
}

class FailingPress : public PenplotWindow, public ::testing::WithParamInterface<Fault> {};

TEST_P(FailingPress, ReportsTheErrorKeepsRunningAndDrawsOnTheNextPress) {
  const Fault& fault = GetParam();
  // Under an upper-case name the title shows its first letter as stored.
  const auto program = folder_.emplace().Path() / L"PENPLOT.EXE";
  ASSERT_TRUE(::CopyFileW(wintest::ProgramFromCommandLine(1).c_str(), program.c_str(), TRUE));
  LaunchOptions options;
  const std::string plan = fault.plan;
  options.environment = {{L"PENPLOT_FAIL", std::wstring(plan.begin(), plan.end())}};
  Start(program.wstring(), options);
  EXPECT_EQ(wintest::WindowText(::GetWindow(form_, GW_OWNER)), L"Penplot");

  ASSERT_TRUE(wintest::BringToFront(form_));
  ASSERT_TRUE(wintest::ClickCentreOf(button_));
  const HWND box = program_->WaitForWindow(L"#32770");
  ASSERT_NE(box, nullptr) << "no message box";
  EXPECT_EQ(wintest::WindowText(box), L"Penplot");
  wchar_t text[256] = {};
  ::GetDlgItemTextW(box, 0xFFFF, text, 256);
  EXPECT_EQ(std::wstring(text), fault.text);
  std::vector<int> buttons;
  for (HWND child : wintest::ChildWindows(box)) {
    if (::IsWindowVisible(child) && wintest::ClassOf(child) == L"Button") {
      buttons.push_back(::GetDlgCtrlID(child));
    }
  }
  EXPECT_EQ(buttons, std::vector<int>{IDOK});
  // The icon shown is the error icon.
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
  const Pixels partial = PlotDrawnUpTo(fault.linesDrawn);
  const Pixels shown = wintest::WaitForScreen(PictureOnScreen(), partial);
  EXPECT_TRUE(Matches(partial, shown, L"penplot-failed-press"));
  // The curve is there up to where the press failed, and not beyond.
  const int last = LastCurveColumn(fault.linesDrawn);
  for (int i = plot::kAxisColumn; i < std::min(last, kPictureWidth); ++i) {
    const int row = plot::CurveRow(i, kPictureWidth, kPictureHeight);
    EXPECT_EQ(shown.At(i, row), kBlue) << "vertex (" << i << ", " << row << ")";
  }
  int blueBeyond = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = std::max(0, last + 2); x < kPictureWidth; ++x)
      blueBeyond += shown.At(x, y) == kBlue;
  }
  EXPECT_EQ(blueBeyond, 0) << "curve pixels right of column " << last + 1;

  ASSERT_TRUE(wintest::ClickCentreOf(::GetDlgItem(box, IDOK)));
  EXPECT_TRUE(wintest::WaitUntil([&] { return !::IsWindow(box); })) << "the box stays";
  EXPECT_TRUE(program_->Running());
  EXPECT_TRUE(::IsWindowEnabled(form_));

  ASSERT_TRUE(wintest::ClickCentreOf(button_));
  EXPECT_TRUE(PictureShows(FullPlot(), L"penplot-after-failure"));
  EXPECT_EQ(program_->TopLevelWindows(L"#32770"), std::vector<HWND>{}) << "another box";
}

// The plot's operations in order: pen 1 before the first line, move 1 and
// line 1 the horizontal axis, move 2 and line 2 the vertical one, pen 2 and
// move 3 before the curve, lines 3 to 534 the curve, then font and text.
INSTANTIATE_TEST_SUITE_P(
    EachOperation, FailingPress,
    ::testing::Values(
        Fault{"line:266", L"LineTo failed.", 265}, Fault{"pen:1", L"CreatePen failed.", 0},
        Fault{"pen:2", L"CreatePen failed.", 2}, Fault{"move:1", L"MoveTo failed.", 0},
        Fault{"move:3", L"MoveTo failed.", 2}, Fault{"line:1", L"LineTo failed.", 0},
        Fault{"line:3", L"LineTo failed.", 2}, Fault{"line:268", L"LineTo failed.", 267},
        Fault{"line:534", L"LineTo failed.", kAllLines - 1},
        Fault{"font:1", L"CreateFontIndirect failed.", kAllLines},
        Fault{"text:1", L"TextOut failed.", kAllLines}),
    [](const auto& info) {
      std::string name = info.param.plan;
      name[name.find(':')] = '_';
      return name;
    });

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
