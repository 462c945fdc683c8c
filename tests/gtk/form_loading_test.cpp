// Forms built in-process over GTK from stored definitions: controls created
// by class name, fields and handlers bound by name, and every kind of broken
// definition stopped with the line at fault. The same definitions as the
// Windows backend's test.
#include <gtest/gtest.h>

#include <cstring>

#include "winkit/application.h"
#include "winkit/button.h"
#include "winkit/gtk/native.h"
#include "winkit/image.h"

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
    ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "no display";
    application = new TApplication;
    application->Initialize();
  }
  static void TearDownTestSuite() { delete application; }
  static TApplication* application;
};
TApplication* FormLoading::application = nullptr;

// Where GTK put the widget in its parent, once laid out.
GtkAllocation PlaceOf(GtkWidget* widget) {
  while (gtk_events_pending())
    gtk_main_iteration();
  GtkAllocation place{};
  gtk_widget_get_allocation(widget, &place);
  return place;
}

TEST_F(FormLoading, CreatesControlsByClassAndBindsThemByName) {
  TTestForm form(*application, L"TGOOD");
  ASSERT_NE(form.Picture, nullptr);
  ASSERT_NE(form.Press, nullptr);
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(winkit::gtk::WidgetOf(form))), "Проба");
  EXPECT_EQ(form.Caption, "Проба");

  ASSERT_TRUE(GTK_IS_BUTTON(winkit::gtk::WidgetOf(*form.Press)));
  EXPECT_STREQ(gtk_button_get_label(GTK_BUTTON(winkit::gtk::WidgetOf(*form.Press))), "Нажать");
  form.Show();
  const GtkAllocation place = PlaceOf(winkit::gtk::WidgetOf(*form.Press));
  EXPECT_EQ(place.x, 150);
  EXPECT_EQ(place.y, 100);
  EXPECT_EQ(place.width, 90) << "the theme's padding may not widen it";
  EXPECT_EQ(place.height, 24) << "the theme's padding may not heighten it";
  EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(winkit::gtk::WidgetOf(form))),
            winkit::gtk::WidgetOf(*form.Press))
      << "the button takes the focus when the window is active";

  gtk_button_clicked(GTK_BUTTON(winkit::gtk::WidgetOf(*form.Press)));
  EXPECT_EQ(form.presses, 1);
}

TEST_F(FormLoading, PictureIsEmptyUntilItsCanvasIsAskedFor) {
  TTestForm form(*application, L"TGOOD");
  EXPECT_TRUE(form.Picture->Picture.Empty());
  TCanvas& canvas = form.Picture->Canvas();
  ASSERT_FALSE(form.Picture->Picture.Empty());
  EXPECT_EQ(&form.Picture->Canvas(), &canvas) << "one canvas for the picture's life";
  EXPECT_EQ(canvas.PixelsPerInch(), form.PixelsPerInch()) << "the form's density";
  const TBitmap& bitmap = *form.Picture->Picture.Bitmap();
  EXPECT_EQ(bitmap.Width(), 120);
  EXPECT_EQ(bitmap.Height(), 80);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{119, 79}, std::pair{60, 40}}) {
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
