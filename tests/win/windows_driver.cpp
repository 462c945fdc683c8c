// The behaviour suite's driver on Windows: the program started as its own
// process, found by its window classes, given real input through SendInput,
// its picture read back from the screen and held against plain GDI's.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "tests/suite/program_driver.h"
#include "tests/support/picture_match.h"
#include "tests/support/real_input.h"
#include "tests/support/scroll_probe.h"
#include "tests/win/gdi_reference.h"
#include "tests/win/penplot_window.h"

namespace wintest {
namespace {

using suite::PressBy;

// UTF-8 never needs more UTF-16 units than it has bytes, so the buffer is large enough and the
// returned count trims it: the two bytes of "é" become one unit.
std::wstring Wide(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  wide.resize(::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                    wide.data(), static_cast<int>(wide.size())));
  return wide;
}

// Three bytes for each UTF-16 unit is the worst case; a surrogate pair takes four bytes for its
// two units.
std::string Utf8(const std::wstring& text) {
  std::string narrow(text.size() * 3, '\0');
  narrow.resize(::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      narrow.data(), static_cast<int>(narrow.size()), nullptr,
                                      nullptr));
  return narrow;
}

suite::Rect AsRect(const RECT& rect) {
  return {rect.left, rect.top, rect.right, rect.bottom};
}

// Start fills the window handles that most other methods use, so it comes first. Key presses go to
// whatever has the focus, which is why Activate belongs before Press and PressTab.
class WindowsDriver : public suite::ProgramDriver {
 public:
  bool Start(const suite::StartOptions& options) override {
    std::wstring path = ProgramFromCommandLine(options.withFaults ? 1 : 0);
    if (options.upperCaseName) {
      const auto copy = folder_.emplace().Path() / L"PENPLOT.EXE";
      // TRUE makes the copy fail if the file is already there.
      if (!::CopyFileW(path.c_str(), copy.c_str(), TRUE))
        return false;
      path = copy.wstring();
    }
    LaunchOptions launch;
    for (const auto& [name, value] : options.environment)
      launch.environment.emplace_back(Wide(name), Wide(value));
    program_ = std::make_unique<LaunchedProgram>(path, launch);
    form_ = program_->WaitForWindow(L"TForm1");
    // The check on form_ matters: with a null parent FindWindowExW would search the desktop's
    // children and could find another program's window.
    button_ = form_ ? ::FindWindowExW(form_, nullptr, L"TButton", nullptr) : nullptr;
    return button_ != nullptr;
  }

  // Its window definition looked for in vain.
  bool StartFailing(const std::string& plan) override {
    LaunchOptions launch;
    launch.environment = {{L"WINKIT_FAIL", std::wstring(plan.begin(), plan.end())}};
    program_ = std::make_unique<LaunchedProgram>(ProgramFromCommandLine(1), launch);
    // True means the error box came up. Its handle is not kept here; WaitForErrorBox stores it for
    // DismissErrorBox.
    return program_->WaitForWindow(L"#32770") != nullptr;
  }

  std::string Title() override { return Utf8(WindowText(form_)); }
  suite::Rect WindowOnScreen() override {
    RECT outer{};
    ::GetWindowRect(form_, &outer);
    return AsRect(outer);
  }
  suite::Rect ClientOnScreen() override { return AsRect(wintest::ClientOnScreen(form_)); }
  suite::Rect ButtonInClient() override { return AsRect(PlaceInParent(button_)); }
  std::uint32_t FaceColour() override { return wintest::FaceColour(); }
  suite::Pixels Capture(const suite::Rect& area) override {
    return AsSuitePixels(Pixels::FromScreen({area.left, area.top, area.right, area.bottom}));
  }

  bool Activate() override {
    return BringToFront(form_) && ButtonHasTheFocus(*program_, form_, button_);
  }
  bool Press(PressBy how) override {
    switch (how) {
      // Only a click can report failure; the key presses return true once sent, whether or not the
      // button reacted.
      case PressBy::Click:
        return ClickCentreOf(button_);
      case PressBy::Enter:
        PressKeys({VK_RETURN});
        return true;
      case PressBy::Space:
        PressKeys({VK_SPACE});
        return true;
    }
    return false;
  }
  bool PressTab() override {
    PressKeys({VK_TAB});
    return true;
  }
  // The button's window, where the client area shows it whole.
  std::optional<suite::Rect> ButtonInSight() override {
    RECT client{}, shown{};
    ::GetClientRect(form_, &client);
    const RECT button = PlaceInParent(button_);
    // A partly hidden button gives a smaller intersection and so no result: one spanning x 10 to
    // 85 in a client area 60 wide is cut to 10 to 60.
    if (!::IntersectRect(&shown, &client, &button) || !::EqualRect(&shown, &button))
      return std::nullopt;
    return AsRect(button);
  }
  bool Resize(int width, int height) override {
    // The size asked for is the client area before any scroll bars, so their styles are masked out
    // and bars that appear take their share from it. The adjusted frame has a negative left and
    // top, hence the differences below.
    RECT frame{0, 0, width, height};
    ::AdjustWindowRectEx(&frame, ::GetWindowLongW(form_, GWL_STYLE) & ~(WS_HSCROLL | WS_VSCROLL),
                         FALSE, 0);
    return ::SetWindowPos(form_, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                          SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Pages down, then right, with the mouse on each bar's track just short of
  // its far arrow, until both bars are at their ends.
  std::optional<suite::Rect> ScrollToTheEnd() override {
    ScrollProbe probe(form_);
    RECT client{};
    ::GetClientRect(form_, &client);
    // The furthest scroll positions are what the client area leaves uncovered: an extent of 500
    // seen through 383 pixels ends at 117.
    const POINT end{kExtentWidth - client.right, kExtentHeight - client.bottom};
    const RECT shown = wintest::ClientOnScreen(form_);
    // The bars lie just outside the client area, so both must be showing. With bars and arrows of
    // 17 pixels and a client area ending at (400, 200), this point is (408, 179): mid-bar, 4
    // pixels above the arrow.
    const POINT pageDown{shown.right + ::GetSystemMetrics(SM_CXVSCROLL) / 2,
                         shown.bottom - ::GetSystemMetrics(SM_CYVSCROLL) - 4};
    const POINT pageRight{shown.right - ::GetSystemMetrics(SM_CXHSCROLL) - 4,
                          shown.bottom + ::GetSystemMetrics(SM_CYHSCROLL) / 2};
    if (!BringToFront(form_))
      return std::nullopt;
    POINT at{0, 0};
    // Vertical first, then horizontal once at.y has arrived; ten clicks at most, so a bar that
    // never moves cannot hang the test.
    for (int click = 0; click < 10 && (at.x != end.x || at.y != end.y); ++click) {
      if (!ClickAt(at.y != end.y ? pageDown : pageRight))
        return std::nullopt;
      const POINT before = at;
      // The wait's result is not checked: a click that moved nothing uses up one try, and the loop
      // clicks again from the same position.
      WaitUntil([&] {
        if (const auto now = probe.Read())
          at = {now->horizontal.nPos, now->vertical.nPos};
        return at.x != before.x || at.y != before.y;
      });
    }
    // The button moved along and is in sight now.
    const RECT button = PlaceInParent(button_), expected = Offset(kButtonPlace, {-end.x, -end.y});
    // Besides the bars' positions, the button itself must have moved by the same amount the other
    // way, which shows that the contents really scrolled.
    if (at.x != end.x || at.y != end.y || !::EqualRect(&button, &expected))
      return std::nullopt;
    return AsRect(client);
  }

  std::optional<suite::ErrorBox> WaitForErrorBox() override {
    box_ = program_->WaitForWindow(L"#32770");
    if (!box_)
      return std::nullopt;
    // Control 0xFFFF holds the box's message. Text beyond 255 characters is cut off, since the
    // last place is for the terminator.
    wchar_t text[256] = {};
    ::GetDlgItemTextW(box_, 0xFFFF, text, 256);
    return suite::ErrorBox{Utf8(WindowText(box_)), Utf8(text)};
  }
  bool DismissErrorBox() override {
    // Needs the handle from WaitForErrorBox. The click alone is not enough; the box must also be
    // destroyed before this returns true.
    return ClickCentreOf(::GetDlgItem(box_, IDOK)) && WaitUntil([&] { return !::IsWindow(box_); });
  }
  int ErrorBoxes() override {
    return static_cast<int>(program_->TopLevelWindows(L"#32770").size());
  }

  // The message is only posted, so true means it was queued; WaitForExit tells whether the program
  // ended.
  bool Close() override { return ::PostMessageW(form_, WM_CLOSE, 0, 0); }
  bool Running() override { return program_->Running(); }
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout) override {
    const auto code = program_->WaitForExit(timeout);
    // The unsigned exit code is reinterpreted as an int, so a crash code such as 0xC0000005 comes
    // out as -1073741819. No value means no exit code was obtained.
    return code ? std::optional<int>(static_cast<int>(*code)) : std::nullopt;
  }

  suite::Pixels ExpectedPlot(int lines) override {
    return AsSuitePixels(GdiReferencePlot(kPictureWidth, kPictureHeight, 96, lines));
  }

 private:
  // Where a copy of the program is put; removed after the program ended.
  std::optional<ScratchFolder> folder_;
  // Declared after folder_ and therefore destroyed before it, so the program is let go before the
  // folder its file may lie in.
  std::unique_ptr<LaunchedProgram> program_;
  HWND form_ = nullptr, button_ = nullptr, box_ = nullptr;
};

}  // namespace
}  // namespace wintest

std::unique_ptr<suite::ProgramDriver> suite::MakeDriver() {
  return std::make_unique<wintest::WindowsDriver>();
}
