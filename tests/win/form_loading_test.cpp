// Forms built in-process from stored definitions: what only Windows' windows
// show of a form loaded by class and name. The cases every backend shares are
// in tests/suite/form_loading_suite.cpp.
#include "tests/suite/form_loading.h"

#include <gtest/gtest.h>

#include "winkit/win32/native.h"
#include "winkit/win32/platform.h"

namespace suite {

bool OpenWindowSystem() {
  winkit::UsePlatform(winkit::win32::ThePlatform());
  return true;
}

namespace {

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  wchar_t text[128] = {};
  GetWindowTextW(window, text, 128);
  return text;
}

TEST_F(FormLoading, CreatesControlsByClassAndBindsThemByName) {
  TTestForm form(*application, L"TGOOD");
  ASSERT_NE(form.Picture, nullptr);
  ASSERT_NE(form.Press, nullptr);
  EXPECT_EQ(ClassOf(winkit::win32::WindowOf(form)), L"TTestForm");
  EXPECT_EQ(TextOf(winkit::win32::WindowOf(form)), L"Проба");
  EXPECT_EQ(GetWindow(winkit::win32::WindowOf(form), GW_OWNER),
            winkit::win32::WindowOf(*application));

  // The button is the form's only child window: the picture area has none.
  EXPECT_EQ(GetParent(winkit::win32::WindowOf(*form.Press)), winkit::win32::WindowOf(form));
  EXPECT_EQ(GetWindow(winkit::win32::WindowOf(*form.Press), GW_HWNDNEXT), nullptr);
  EXPECT_EQ(ClassOf(winkit::win32::WindowOf(*form.Press)), L"TButton");
  EXPECT_EQ(TextOf(winkit::win32::WindowOf(*form.Press)), L"Нажать");
  RECT place{};
  GetWindowRect(winkit::win32::WindowOf(*form.Press), &place);
  MapWindowPoints(nullptr, winkit::win32::WindowOf(form), reinterpret_cast<POINT*>(&place), 2);
  EXPECT_EQ(place.left, 150);
  EXPECT_EQ(place.top, 100);
  EXPECT_EQ(place.right - place.left, 90);
  EXPECT_EQ(place.bottom - place.top, 24);
  // It reads as a push button and carries the form's font.
  EXPECT_EQ(SendMessageW(winkit::win32::WindowOf(*form.Press), WM_GETDLGCODE, 0, 0) &
                DLGC_UNDEFPUSHBUTTON,
            DLGC_UNDEFPUSHBUTTON);
  EXPECT_EQ(
      reinterpret_cast<HFONT>(SendMessageW(winkit::win32::WindowOf(*form.Press), WM_GETFONT, 0, 0)),
      winkit::win32::FontOf(form));

  SendMessageW(winkit::win32::WindowOf(*form.Press), BM_CLICK, 0, 0);
  EXPECT_EQ(form.presses, 1);
}

}  // namespace
}  // namespace suite
