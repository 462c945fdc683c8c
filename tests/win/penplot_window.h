// The program under test seen from outside, shared by the window tests: its
// designed layout, a fixture that starts it and finds its windows, and
// settings of the Wine prefix a test changes for the programs it starts.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "plot/function_plot.h"
#include "tests/plot_expectations.h"
#include "tests/support/launched_program.h"
#include "tests/support/picture_match.h"
#include "tests/support/polling.h"
#include "tests/support/screen_pixels.h"

namespace wintest {

inline constexpr wchar_t kCaption[] = L"Рисование графика функции пером";
inline constexpr wchar_t kButtonCaption[] = L"Построить график";
inline constexpr POINT kPictureOrigin{4, 0};  // in the form's client area
inline constexpr RECT kButtonPlace{208, 312, 208 + 121, 312 + 25};
inline constexpr int kExtentWidth = 540, kExtentHeight = 337;  // what the controls cover
inline constexpr std::uint32_t kWhite = 0xFFFFFF, kBlue = 0x0000FF;
inline constexpr int kAllLines =
    2 + (kPictureWidth - plot::kAxisColumn + 1);  // axes, then the curve

inline std::uint32_t AsPixel(COLORREF colour) {
  return GetRValue(colour) << 16 | GetGValue(colour) << 8 | GetBValue(colour);
}

inline std::uint32_t FaceColour() {
  return AsPixel(::GetSysColor(COLOR_BTNFACE));
}

// How many pixels outside `except` are not `colour`.
inline int PixelsOtherThan(const Pixels& pixels, std::uint32_t colour, const RECT& except) {
  int count = 0;
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x) {
      count += !::PtInRect(&except, POINT{x, y}) && pixels.At(x, y) != colour;
    }
  }
  return count;
}

inline std::string Describe(const RECT& rect) {
  return "(" + std::to_string(rect.left) + ", " + std::to_string(rect.top) + ")-(" +
         std::to_string(rect.right) + ", " + std::to_string(rect.bottom) + ")";
}

inline RECT Offset(RECT rect, POINT by) {
  ::OffsetRect(&rect, by.x, by.y);
  return rect;
}

inline RECT Intersection(const RECT& a, const RECT& b) {
  RECT both{};
  ::IntersectRect(&both, &a, &b);
  return both;
}

// A child window's rectangle in its parent's client coordinates.
inline RECT PlaceInParent(HWND child) {
  RECT rect{};
  ::GetWindowRect(child, &rect);
  ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

inline DWORD ScrollBarStyles(HWND window) {
  return static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE)) & (WS_HSCROLL | WS_VSCROLL);
}

inline POINT ClientOrigin(HWND form) {
  POINT origin{0, 0};
  ::ClientToScreen(form, &origin);
  return origin;
}

inline RECT ClientOnScreen(HWND form) {
  RECT client{};
  ::GetClientRect(form, &client);
  return Offset(client, ClientOrigin(form));
}

// The picture area on the screen, the form scrolled by `scroll`.
inline RECT PictureOnScreen(HWND form, POINT scroll = {0, 0}) {
  const RECT picture{kPictureOrigin.x, kPictureOrigin.y, kPictureOrigin.x + kPictureWidth,
                     kPictureOrigin.y + kPictureHeight};
  const POINT origin = ClientOrigin(form);
  return Offset(picture, {origin.x - scroll.x, origin.y - scroll.y});
}

// Waits for the form to be active with the focus on the button.
inline ::testing::AssertionResult ButtonHasTheFocus(const LaunchedProgram& program, HWND form,
                                                    HWND button) {
  GUITHREADINFO thread{};
  thread.cbSize = sizeof(thread);
  if (wintest::WaitUntil([&] {
        return ::GetGUIThreadInfo(program.MainThreadId(), &thread) && thread.hwndActive == form &&
               thread.hwndFocus == button;
      })) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "the focus is on " << thread.hwndFocus << " in " << thread.hwndActive;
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

  POINT ClientOrigin() const { return wintest::ClientOrigin(form_); }
  RECT ClientOnScreen() const { return wintest::ClientOnScreen(form_); }
  RECT PictureOnScreen(POINT scroll = {0, 0}) const {
    return wintest::PictureOnScreen(form_, scroll);
  }

  // Waits for the picture area to show `expected`; on failure says how it
  // differs and keeps both pictures for a look.
  ::testing::AssertionResult PictureShows(const Pixels& expected, const std::wstring& name) {
    return Matches(expected, wintest::WaitForScreen(PictureOnScreen(), expected), name);
  }
  static ::testing::AssertionResult Matches(const Pixels& expected, const Pixels& shown,
                                            const std::wstring& name) {
    return wintest::SamePicture(expected, shown, name);
  }

  ::testing::AssertionResult ButtonHasTheFocus() {
    return wintest::ButtonHasTheFocus(*program_, form_, button_);
  }

  // Where a test puts a copy of the program; removed after the program ended.
  std::optional<wintest::ScratchFolder> folder_;
  std::unique_ptr<LaunchedProgram> program_;
  HWND form_ = nullptr, button_ = nullptr;
};

// Sets a value under HKEY_CURRENT_USER that programs started from now on
// read (a screen density, a colour of the scheme), and puts back what was
// there before however the test ends.
class UserSetting {
 public:
  UserSetting(const wchar_t* key, const wchar_t* value, DWORD type, const void* data, DWORD size);
  UserSetting(const UserSetting&) = delete;
  UserSetting& operator=(const UserSetting&) = delete;
  ~UserSetting();
  bool Set() const { return set_; }

 private:
  std::wstring key_, value_;
  bool had_ = false, set_ = false;
  DWORD type_ = 0;
  std::string previous_;
};

// The screen density of programs started from now on.
class ScreenDensitySetting : public UserSetting {
 public:
  explicit ScreenDensitySetting(DWORD pixelsPerInch)
      : UserSetting(L"Control Panel\\Desktop", L"LogPixels", REG_DWORD, &pixelsPerInch,
                    sizeof(pixelsPerInch)) {}
};

// While it lives, this thread sees other programs' windows in screen pixels,
// whatever density they were made for.
class ScreenPixelCoordinates {
 public:
  ScreenPixelCoordinates()
      : previous_(::SetThreadDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE)) {}
  ScreenPixelCoordinates(const ScreenPixelCoordinates&) = delete;
  ScreenPixelCoordinates& operator=(const ScreenPixelCoordinates&) = delete;
  ~ScreenPixelCoordinates() { ::SetThreadDpiAwarenessContext(previous_); }

 private:
  DPI_AWARENESS_CONTEXT previous_;
};

// The text height (GetTextMetrics' tmHeight) of a font of this height.
int TextHeight(const wchar_t* face, int height);

}  // namespace wintest
