// Forms built in-process over GTK from stored definitions: what only GTK's
// widgets show of a form loaded by class and name. The cases every backend
// shares are in tests/suite/form_loading_suite.cpp.
#include "tests/suite/form_loading.h"

#include <gtest/gtest.h>

#include "winkit/gtk/native.h"
#include "winkit/gtk/platform.h"

namespace suite {

bool OpenWindowSystem() {
  winkit::UsePlatform(winkit::gtk::ThePlatform());
  return !winkit::gtk::ThePlatform().Open();
}

namespace {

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

}  // namespace
}  // namespace suite
