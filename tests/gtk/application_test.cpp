// The GTK application object's promises that need GTK's own loop, in-process
// and on the display, the same as the Windows one keeps: one error box at a
// time, and an exception that is no std::exception ends the program at once.
// Those every platform shares are in tests/suite/application_suite.cpp; the
// same two promises over a box that only models a loop are in
// tests/offscreen/form_loading_test.cpp.
#include "winkit/application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "winkit/button.h"
#include "winkit/gtk/native.h"
#include "winkit/gtk/platform.h"
#include "winkit/image.h"

namespace {

bool throwUnknown = false;

class TPressForm : public TForm {
 public:
  TImage* Picture = nullptr;
  TButton* Press = nullptr;

  explicit TPressForm(TApplication& owner) : TForm(owner, L"TTestForm") {
    LoadDefinition(L"TGOOD", winkit::Bindings<TPressForm>(*this)
                                 .Field("Picture", &TPressForm::Picture)
                                 .Field("Press", &TPressForm::Press)
                                 .Handler("PressClick", &TPressForm::PressClick));
  }

  void PressClick(TObject*) {
    if (throwUnknown)
      throw 42;
  }
};

class Application : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    winkit::UsePlatform(winkit::gtk::ThePlatform());
    ASSERT_FALSE(winkit::gtk::ThePlatform().Open()) << "no display";
  }
};

// The message dialogs up now.
std::vector<GtkWidget*> ErrorBoxes() {
  std::vector<GtkWidget*> boxes;
  GList* windows = gtk_window_list_toplevels();
  for (GList* window = windows; window; window = window->next) {
    auto* widget = static_cast<GtkWidget*>(window->data);
    if (GTK_IS_MESSAGE_DIALOG(widget) && gtk_widget_get_visible(widget))
      boxes.push_back(widget);
  }
  g_list_free(windows);
  return boxes;
}

// An error raised while the box is up, as a paint that keeps failing raises
// one each time the box's own loop lets it: the box stays the only one.
TEST_F(Application, ShowsOneErrorBoxAtATime) {
  TApplication application;
  struct Run {
    TApplication& application;
    std::size_t mostBoxes = 0;
  } run{application};
  g_timeout_add(
      100,
      +[](gpointer data) {
        auto& run = *static_cast<Run*>(data);
        // Looks a moment after the second error, and answers every box.
        g_timeout_add(
            300,
            +[](gpointer data) {
              auto& run = *static_cast<Run*>(data);
              const std::vector<GtkWidget*> boxes = ErrorBoxes();
              run.mostBoxes = std::max(run.mostBoxes, boxes.size());
              for (GtkWidget* box : boxes)
                gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
              return G_SOURCE_REMOVE;
            },
            data);
        run.application.ShowException(std::runtime_error("the second error"));
        return G_SOURCE_REMOVE;
      },
      &run);
  application.ShowException(std::runtime_error("the first error"));
  EXPECT_EQ(run.mostBoxes, 1u);
  EXPECT_TRUE(ErrorBoxes().empty());
}

// Not ours to understand, so not ours to carry on from; as on Windows.
TEST_F(Application, AnExceptionOfUnknownTypeEndsTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        TApplication application;
        TPressForm* form = nullptr;
        application.CreateForm(form);
        throwUnknown = true;
        // Had it been reported instead, the box is answered and the test goes on.
        g_timeout_add(
            500,
            +[](gpointer) {
              for (GtkWidget* box : ErrorBoxes())
                gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
              return G_SOURCE_REMOVE;
            },
            nullptr);
        gtk_button_clicked(GTK_BUTTON(winkit::gtk::WidgetOf(*form->Press)));
      },
      "gtk_application_test: an exception of unknown type in an event handler");
}

}  // namespace
