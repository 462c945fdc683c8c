// TApplication::CreateForm and the global form reference it fills: set while
// the form's constructor runs, cleared when construction fails, and cleared
// again when the application lets its forms go, so it never points at a
// form that is gone. And the icon the windows it makes show: the module's
// own, in the caption and the taskbar.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/screen_pixels.h"
#include "winkit/application.h"
#include "winkit/button.h"
#include "winkit/image.h"
#include "winkit/win32/native.h"

namespace {

class TTestForm;
TTestForm* TestForm = nullptr;  // the global reference CreateForm fills

// What the next TTestForm is built from, and whether its constructor throws
// once the definition has loaded.
const wchar_t* nextDefinition = L"TGOOD";
bool throwAfterLoading = false;
// What the reference held while the constructor ran.
TTestForm* referenceDuringConstruction = nullptr;

class TTestForm : public TForm {
 public:
  TImage* Picture = nullptr;
  TButton* Press = nullptr;

  explicit TTestForm(TApplication& owner) : TForm(owner, L"TTestForm") {
    referenceDuringConstruction = TestForm;
    LoadDefinition(nextDefinition, winkit::Bindings<TTestForm>(*this)
                                       .Field("Picture", &TTestForm::Picture)
                                       .Field("Press", &TTestForm::Press)
                                       .Handler("PressClick", &TTestForm::PressClick));
    if (throwAfterLoading)
      throw std::runtime_error("the form's own set-up failed");
  }
  void PressClick(TObject*) {}
};

// This thread's windows of the test form's class.
std::vector<HWND> TestFormWindows() {
  std::vector<HWND> windows;
  ::EnumThreadWindows(
      ::GetCurrentThreadId(),
      [](HWND window, LPARAM found) {
        wchar_t name[64] = {};
        ::GetClassNameW(window, name, 64);
        if (std::wstring(name) == L"TTestForm")
          reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

class CreateForm : public ::testing::Test {
 protected:
  void SetUp() override {
    nextDefinition = L"TGOOD";
    throwAfterLoading = false;
    referenceDuringConstruction = nullptr;
    TestForm = nullptr;
  }
};

TEST_F(CreateForm, ReferenceIsSetBeforeTheConstructorRuns) {
  TApplication application;
  application.Initialize();
  application.CreateForm(TestForm);
  ASSERT_NE(TestForm, nullptr);
  EXPECT_EQ(referenceDuringConstruction, TestForm);
  EXPECT_EQ(application.MainForm(), TestForm);
}

TEST_F(CreateForm, FailedConstructionLeavesNoReferenceNorWindow) {
  struct Case {
    const wchar_t* definition;
    bool throwAfterLoading;
    const char* what;
  };
  TApplication application;
  application.Initialize();
  for (auto [definition, throws, what] : {
           Case{L"TBADVALUE", false, "definition broken before the window is made"},
           Case{L"TUNKNOWNFIELD", false, "definition broken after the window is made"},
           Case{L"TUNKNOWNHANDLER", false, "definition broken after the controls are made"},
           Case{L"TGOOD", true, "the form's own constructor throws after loading"},
       }) {
    SCOPED_TRACE(what);
    nextDefinition = definition;
    throwAfterLoading = throws;
    referenceDuringConstruction = nullptr;
    EXPECT_ANY_THROW(application.CreateForm(TestForm));
    EXPECT_NE(referenceDuringConstruction, nullptr) << "the constructor did not run";
    EXPECT_EQ(TestForm, nullptr);
    EXPECT_EQ(TestFormWindows().size(), 0u);
    EXPECT_EQ(application.MainForm(), nullptr);
  }

  // The application goes on, and the good form is its main form.
  nextDefinition = L"TGOOD";
  throwAfterLoading = false;
  application.CreateForm(TestForm);
  ASSERT_NE(TestForm, nullptr);
  EXPECT_EQ(application.MainForm(), TestForm);
  EXPECT_EQ(TestFormWindows(), std::vector<HWND>{winkit::win32::WindowOf(*TestForm)});
}

TEST_F(CreateForm, ReferenceIsClearedWhenTheApplicationGoes) {
  HWND window = nullptr;
  {
    TApplication application;
    application.Initialize();
    application.CreateForm(TestForm);
    ASSERT_NE(TestForm, nullptr);
    window = winkit::win32::WindowOf(*TestForm);
    ASSERT_TRUE(::IsWindow(window));
  }
  EXPECT_EQ(TestForm, nullptr) << "the reference points at a destroyed form";
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_EQ(Application, nullptr);
}

// The module's MAINICON as the system picks and sizes it from the resource's
// pictures for width × height, drawn on black.
wintest::Pixels ResourceIcon(int width, int height) {
  HMODULE module = ::GetModuleHandleW(nullptr);
  HRSRC group = ::FindResourceW(module, L"MAINICON", RT_GROUP_ICON);
  if (!group)
    return {};
  auto* directory = static_cast<BYTE*>(::LockResource(::LoadResource(module, group)));
  const int id = ::LookupIconIdFromDirectoryEx(directory, TRUE, width, height, LR_DEFAULTCOLOR);
  HRSRC picture = ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_ICON);
  if (!picture)
    return {};
  HICON icon = ::CreateIconFromResourceEx(
      static_cast<BYTE*>(::LockResource(::LoadResource(module, picture))),
      ::SizeofResource(module, picture), TRUE, 0x00030000, width, height, LR_DEFAULTCOLOR);
  const auto pixels = wintest::IconOn(icon, width, height);
  ::DestroyIcon(icon);
  return pixels;
}

TEST_F(CreateForm, BothWindowsShowTheModulesIconInCaptionAndTaskbar) {
  TApplication application;
  application.Initialize();
  application.CreateForm(TestForm);
  ASSERT_NE(TestForm, nullptr);
  const HWND form = winkit::win32::WindowOf(*TestForm);
  const HWND taskbarButton = ::GetWindow(form, GW_OWNER);
  ASSERT_NE(taskbarButton, nullptr);
  struct Case {
    int index, widthMetric, heightMetric;
    const char* what;
  };
  for (const HWND window : {form, taskbarButton}) {
    for (auto [index, widthMetric, heightMetric, what] : {
             Case{GCLP_HICON, SM_CXICON, SM_CYICON, "large icon"},
             Case{GCLP_HICONSM, SM_CXSMICON, SM_CYSMICON, "small icon"},
         }) {
      SCOPED_TRACE(std::string(what) + (window == form ? " of the form" : " of TApplication"));
      const int width = ::GetSystemMetrics(widthMetric), height = ::GetSystemMetrics(heightMetric);
      const auto icon = reinterpret_cast<HICON>(::GetClassLongPtrW(window, index));
      ASSERT_NE(icon, nullptr);
      const auto shown = wintest::IconOn(icon, width, height);
      const auto expected = ResourceIcon(width, height);
      ASSERT_NE(expected.Width(), 0) << "the test has no icon";
      EXPECT_EQ(wintest::Difference(expected, shown), "");
    }
  }
}

}  // namespace
