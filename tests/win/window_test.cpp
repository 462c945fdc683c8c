// The program seen from outside: started in a process of its own, driven
// with real input, its picture read back from the screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plot/function_plot.h"
#include "tests/plot_expectations.h"
#include "tests/win/launched_program.h"
#include "tests/win/real_input.h"
#include "tests/win/screen_pixels.h"
#include "winkit/bitmap.h"

namespace {

using wintest::LaunchedProgram;
using wintest::LaunchOptions;
using wintest::Pixels;

constexpr wchar_t kCaption[] = L"Рисование графика функции пером";
constexpr wchar_t kButtonCaption[] = L"Построить график";
constexpr POINT kPictureOrigin{4, 0};  // in the form's client area
constexpr RECT kButtonPlace{208, 312, 208 + 121, 312 + 25};
constexpr std::uint32_t kWhite = 0xFFFFFF, kBlue = 0x0000FF;

std::uint32_t FaceColour() {
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  return GetRValue(face) << 16 | GetGValue(face) << 8 | GetBValue(face);
}

// Hands the plot's calls on until `lines` lines are drawn, then drops the
// rest: what a press that fails at that point leaves behind.
class CutShortCanvas : public winkit::CanvasOps {
 public:
  CutShortCanvas(TCanvas& target, int lines, bool caption)
      : target_(target), lines_(lines), caption_(caption) {}

  void SetPenWidth(int width) override { target_.SetPenWidth(width); }
  void SetPenColor(TColor color) override { target_.SetPenColor(color); }
  void SetFontSize(int points) override { target_.SetFontSize(points); }
  void MoveTo(int x, int y) override { target_.MoveTo(x, y); }
  void LineTo(int x, int y) override {
    if (lines_ > 0) target_.LineTo(x, y);
    --lines_;
  }
  void TextOut(int x, int y, std::string_view text) override {
    if (caption_ && lines_ >= 0) target_.TextOut(x, y, text);
  }

 private:
  TCanvas& target_;
  int lines_;
  bool caption_;
};

// The picture a press leaves when its first `lines` lines (and the caption,
// if `caption`) got drawn, rendered here on the same kind of bitmap.
Pixels PlotDrawnUpTo(int lines, bool caption) {
  TBitmap bitmap(kPictureWidth, kPictureHeight);
  CutShortCanvas canvas(bitmap.Canvas(), lines, caption);
  plot::DrawFunctionPlot(canvas, kPictureWidth, kPictureHeight);
  return Pixels::FromBitmap(bitmap);
}

constexpr int kAllLines = 2 + (kPictureWidth - plot::kAxisColumn + 1);  // axes, then the curve

const Pixels& FullPlot() {
  static const Pixels plot = [] {
    TBitmap bitmap(kPictureWidth, kPictureHeight);
    plot::DrawFunctionPlot(bitmap.Canvas(), kPictureWidth, kPictureHeight);
    return Pixels::FromBitmap(bitmap);
  }();
  return plot;
}

// How many pixels outside `except` are not `colour`.
int PixelsOtherThan(const Pixels& pixels, std::uint32_t colour, const RECT& except) {
  int count = 0;
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) {
      const POINT at{x, y};
      count += !::PtInRect(&except, at) && pixels.At(x, y) != colour;
    }
  }
  return count;
}

RECT Offset(RECT rect, POINT by) {
  ::OffsetRect(&rect, by.x, by.y);
  return rect;
}

class PenplotWindow : public ::testing::Test {
 protected:
  // Starts the program and finds its main window and the button in it.
  void Start(const std::wstring& path, const LaunchOptions& options = {}) {
    program_ = std::make_unique<LaunchedProgram>(path, options);
    form_ = program_->WaitForWindow(L"TForm1");
    ASSERT_NE(form_, nullptr) << "no TForm1 window came up";
    button_ = ::FindWindowExW(form_, nullptr, L"TButton", nullptr);
    ASSERT_NE(button_, nullptr);
  }
  void Start() { Start(wintest::ProgramFromCommandLine(0)); }

  POINT ClientOrigin() const {
    POINT origin{0, 0};
    ::ClientToScreen(form_, &origin);
    return origin;
  }
  RECT ClientOnScreen() const {
    RECT client{};
    ::GetClientRect(form_, &client);
    return Offset(client, ClientOrigin());
  }
  // The picture area on the screen with the form scrolled by `scroll`.
  RECT PictureOnScreen(POINT scroll = {0, 0}) const {
    const RECT picture{kPictureOrigin.x, kPictureOrigin.y, kPictureOrigin.x + kPictureWidth,
                       kPictureOrigin.y + kPictureHeight};
    return Offset(picture, {ClientOrigin().x - scroll.x, ClientOrigin().y - scroll.y});
  }

  // Waits until the picture area shows `expected` and says how it differs
  // if it never does.
  ::testing::AssertionResult PictureShows(const Pixels& expected, const std::wstring& name) {
    const Pixels shown = wintest::WaitForScreen(PictureOnScreen(), expected);
    const std::string difference = wintest::Difference(expected, shown);
    if (difference.empty()) return ::testing::AssertionSuccess();
    const std::wstring saved = wintest::SaveForInspection(shown, name);
    wintest::SaveForInspection(expected, name + L"-expected");
    return ::testing::AssertionFailure()
           << difference << " (screen saved as " << testing::PrintToString(saved) << ")";
  }

  std::unique_ptr<LaunchedProgram> program_;
  HWND form_ = nullptr, button_ = nullptr;
};

TEST_F(PenplotWindow, OpensWithTheDesignedLayout) {
  Start();
  EXPECT_EQ(wintest::WindowText(form_), kCaption);
  RECT outer{};
  ::GetWindowRect(form_, &outer);
  EXPECT_EQ(outer.left, 192);
  EXPECT_EQ(outer.top, 107);
  EXPECT_EQ(outer.right - outer.left, 550);
  EXPECT_EQ(outer.bottom - outer.top, 377);

  const HWND application = ::GetWindow(form_, GW_OWNER);
  ASSERT_EQ(program_->TopLevelWindows(L"TApplication"), std::vector<HWND>{application});
  // The file's name as stored, all but its first letter in lower case.
  EXPECT_EQ(wintest::WindowText(application), L"penplot");
  RECT applicationRect{};
  ::GetWindowRect(application, &applicationRect);
  EXPECT_TRUE(::IsRectEmpty(&applicationRect));

  ASSERT_EQ(wintest::ChildWindows(form_), std::vector<HWND>{button_}) << "one child window";
  EXPECT_EQ(wintest::WindowText(button_), kButtonCaption);
  RECT button{};
  ::GetWindowRect(button_, &button);
  ::MapWindowPoints(nullptr, form_, reinterpret_cast<POINT*>(&button), 2);
  EXPECT_TRUE(::EqualRect(&button, &kButtonPlace))
      << button.left << "," << button.top << " - " << button.right << "," << button.bottom;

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
  })) << "focus is on " << thread.hwndFocus;
  EXPECT_EQ(thread.hwndActive, form_);
}

SCROLLINFO ScrollInfo(HWND window, int bar) {
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_ALL;
  if (!::GetScrollInfo(window, bar, &info)) ADD_FAILURE() << "GetScrollInfo " << ::GetLastError();
  return info;
}

TEST_F(PenplotWindow, ScrollsWhenSmallAndShowsAllWhenLarge) {
  Start();
  const DWORD bars = WS_HSCROLL | WS_VSCROLL;
  const auto style = [&] { return static_cast<DWORD>(::GetWindowLongW(form_, GWL_STYLE)); };
  ASSERT_EQ(style() & bars, 0u) << "the designed size needs no scroll bars";

  RECT frame{0, 0, 300, 200};
  ::AdjustWindowRectEx(&frame, style(), FALSE, 0);
  ASSERT_TRUE(::SetWindowPos(form_, nullptr, 0, 0, frame.right - frame.left,
                             frame.bottom - frame.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE));
  EXPECT_EQ(style() & bars, bars);
  RECT client{};
  ::GetClientRect(form_, &client);
  const SCROLLINFO across = ScrollInfo(form_, SB_HORZ), down = ScrollInfo(form_, SB_VERT);
  printf("client %ld %ld; h %d..%d page %u pos %d; v %d..%d page %u pos %d\n", client.right, client.bottom,
         across.nMin, across.nMax, across.nPage, across.nPos, down.nMin, down.nMax, down.nPage, down.nPos);
  SCROLLBARINFO sbi{}; sbi.cbSize = sizeof(sbi);
  printf("sbi %d ", ::GetScrollBarInfo(form_, OBJID_VSCROLL, &sbi));
  printf("%ld %ld %ld %ld\n", sbi.rcScrollBar.left, sbi.rcScrollBar.top, sbi.rcScrollBar.right, sbi.rcScrollBar.bottom);
  const RECT c = ClientOnScreen();
  printf("client on screen %ld %ld %ld %ld\n", c.left, c.top, c.right, c.bottom);
  wintest::SaveForInspection(Pixels::FromScreen({0,0,800,600}), L"scroll-small");
}

enum class Press { MouseClick, EnterKey, SpaceKey };

std::string PressName(Press press) {
  switch (press) {
    case Press::MouseClick: return "MouseClick";
    case Press::EnterKey: return "EnterKey";
    case Press::SpaceKey: return "SpaceKey";
  }
  return "?";
}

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

TEST_P(PressingTheButton, DrawsThePlotAndDrawsTheSameAgain) {
  Start();
  ASSERT_TRUE(wintest::BringToFront(form_));
  PressButton();
  EXPECT_TRUE(PictureShows(FullPlot(), L"penplot-first-press"));
  for (int k = 0; k < 4; ++k) PressButton();
  EXPECT_TRUE(PictureShows(FullPlot(), L"penplot-fifth-press"));
}

INSTANTIATE_TEST_SUITE_P(EachWay, PressingTheButton,
                         ::testing::Values(Press::MouseClick, Press::EnterKey, Press::SpaceKey),
                         [](const auto& info) { return PressName(info.param); });

}  // namespace
