// Forms built in-process from stored definitions: controls created by class
// name, fields and handlers bound by name, and every kind of broken
// definition stopped with the line at fault.
#include <gtest/gtest.h>

#include <cstring>

#include "winkit/application.h"
#include "winkit/button.h"
#include "winkit/image.h"
#include "winkit/win32/native.h"

namespace {

class TTestForm : public TForm {
 public:
  TImage* Picture = nullptr;
  TButton* Press = nullptr;
  int presses = 0;

  TTestForm(TApplication& owner, const wchar_t* resource) : TForm(owner, L"TTestForm") {
    LoadDefinition(resource, winkit::Bindings<TTestForm>(*this)
                                 .Field("Picture", &TTestForm::Picture)
                                 .Field("Press", &TTestForm::Press)
                                 .Handler("PressClick", &TTestForm::PressClick));
  }
  void PressClick(TObject* sender) {
    EXPECT_EQ(sender, Press);
    ++presses;
  }
};

class FormLoading : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    application = new TApplication;
    application->Initialize();
  }
  static void TearDownTestSuite() { delete application; }
  static TApplication* application;
};
TApplication* FormLoading::application = nullptr;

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

TEST_F(FormLoading, PictureIsEmptyUntilItsCanvasIsAskedFor) {
  TTestForm form(*application, L"TGOOD");
  EXPECT_TRUE(form.Picture->Picture.Empty());
  TCanvas& canvas = form.Picture->Canvas();
  ASSERT_FALSE(form.Picture->Picture.Empty());
  EXPECT_EQ(&form.Picture->Canvas(), &canvas) << "one canvas for the picture's life";
  const TBitmap& bitmap = *form.Picture->Picture.Bitmap();
  EXPECT_EQ(bitmap.Width(), 120);
  EXPECT_EQ(bitmap.Height(), 80);
  for (auto [x, y] : {POINT{0, 0}, POINT{119, 79}, POINT{60, 40}}) {
    EXPECT_EQ(bitmap.Pixel(x, y), 0xFFFFFFu) << x << "," << y;
  }
}

TEST_F(FormLoading, BrokenDefinitionsNameTheLine) {
  struct Case {
    const wchar_t* resource;
    const char* message;
  };
  for (auto [resource, message] : {
           Case{L"TUNKNOWNFIELD", "TUNKNOWNFIELD, line 11: the form has no field Photo"},
           Case{L"TWRONGCLASS", "TWRONGCLASS, line 11: field Picture is not a TButton"},
           Case{L"TOTHERCLASS",
                "TOTHERCLASS, line 2: the definition is of class TOtherForm, not of TTestForm"},
           Case{L"TUNKNOWNHANDLER", "TUNKNOWNHANDLER, line 24: the form has no handler PushClick"},
           Case{L"TBADVALUE", "TBADVALUE, line 21: bad value for Height"},
           Case{L"TNOSUCHFORM", "TNOSUCHFORM: resource not found"},
       }) {
    try {
      TTestForm form(*application, resource);
      ADD_FAILURE() << "no error for " << message;
    } catch (const winkit::DefinitionError& error) {
      EXPECT_EQ(std::string(error.what()).substr(0, std::strlen(message)), message);
    }
  }
}

}  // namespace
