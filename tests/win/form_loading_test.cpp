// Forms built in-process from stored definitions: what only Windows' windows
// show of a form loaded by class and name. The cases every backend shares are
// in tests/suite/form_loading_suite.cpp.
#include "tests/suite/form_loading.h"

#include <gtest/gtest.h>

namespace suite {

bool OpenWindowSystem() {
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
  EXPECT_EQ(ClassOf(form.Handle()), L"TTestForm");
  EXPECT_EQ(TextOf(form.Handle()), L"Проба");
  EXPECT_EQ(GetWindow(form.Handle(), GW_OWNER), application->Handle());

  // The button is the form's only child window: the picture area has none.
  EXPECT_EQ(GetParent(form.Press->Handle()), form.Handle());
  EXPECT_EQ(GetWindow(form.Press->Handle(), GW_HWNDNEXT), nullptr);
  EXPECT_EQ(ClassOf(form.Press->Handle()), L"TButton");
  EXPECT_EQ(TextOf(form.Press->Handle()), L"Нажать");
  RECT place{};
  GetWindowRect(form.Press->Handle(), &place);
  MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&place), 2);
  EXPECT_EQ(place.left, 150);
  EXPECT_EQ(place.top, 100);
  EXPECT_EQ(place.right - place.left, 90);
  EXPECT_EQ(place.bottom - place.top, 24);
  // It reads as a push button and carries the form's font.
  EXPECT_EQ(SendMessageW(form.Press->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON,
            DLGC_UNDEFPUSHBUTTON);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(form.Press->Handle(), WM_GETFONT, 0, 0)),
            form.FontHandle());

  SendMessageW(form.Press->Handle(), BM_CLICK, 0, 0);
  EXPECT_EQ(form.presses, 1);
}

}  // namespace
}  // namespace suite
