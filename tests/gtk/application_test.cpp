// The GTK application object's promises that need GTK's own loop, in-process
// and on the display, the same as the Windows one keeps: one error box at a
// time, and an exception that is no std::exception ends the program at once.
// Those every platform shares are in tests/suite/application_suite.cpp; the
// same two promises over a box that only models a loop are in
// tests/offscreen/form_loading_test.cpp.
#include "winkit/application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <new>
#include <stdexcept>
#include <utility>

#include "tests/suite/pixels.h"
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

// Answers every error box up now.
void AnswerErrorBoxes() {
  for (GtkWidget* box : ErrorBoxes())
    gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
}

// Calls `look` from GTK's loop, however deep it runs, every 20 ms until it
// says it has seen enough; with the patience gone it is told so and has its
// last call. Returns the source's id.
guint LookFromTheLoop(std::function<bool(bool outOfPatience)> look) {
  struct Looking {
    std::function<bool(bool)> look;
    std::chrono::steady_clock::time_point deadline;
  };
  return g_timeout_add_full(
      G_PRIORITY_DEFAULT, 20,
      +[](gpointer data) {
        auto& looking = *static_cast<Looking*>(data);
        const bool outOfPatience = std::chrono::steady_clock::now() >= looking.deadline;
        return looking.look(outOfPatience) || outOfPatience ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
      },
      new Looking{std::move(look), std::chrono::steady_clock::now() + suite::kPatience},
      +[](gpointer data) { delete static_cast<Looking*>(data); });
}

// Ends a look that is still going.
void StopLooking(guint source) {
  if (GSource* looking = g_main_context_find_source_by_id(nullptr, source))
    g_source_destroy(looking);
}

// An error raised while the box is up, as a paint that keeps failing raises
// one each time the box's own loop lets it: the box stays the only one.
TEST_F(Application, ShowsOneErrorBoxAtATime) {
  TApplication application;
  std::size_t mostBoxes = 0;
  const auto countBoxes = [&] { mostBoxes = std::max(mostBoxes, ErrorBoxes().size()); };
  bool secondDealtWith = false;
  const guint underFirstBox = LookFromTheLoop([&](bool outOfPatience) {
    if (ErrorBoxes().empty() && !outOfPatience)
      return false;
    // A second box, were one to open, runs a loop of its own: looked at from
    // there, and answered, so that the second error returns.
    const guint underSecondBox = LookFromTheLoop([&](bool outOfPatience) {
      if (ErrorBoxes().size() < 2 && !outOfPatience)
        return false;
      countBoxes();
      AnswerErrorBoxes();
      return true;
    });
    application.ShowException(std::runtime_error("the second error"));
    secondDealtWith = true;
    StopLooking(underSecondBox);
    countBoxes();
    AnswerErrorBoxes();
    return true;
  });
  application.ShowException(std::runtime_error("the first error"));
  StopLooking(underFirstBox);
  EXPECT_TRUE(secondDealtWith) << "the first error showed no box";
  EXPECT_EQ(mostBoxes, 1u);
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
        // Had it been reported instead, the box is answered once it is up
        // and the test goes on.
        LookFromTheLoop([](bool) {
          if (ErrorBoxes().empty())
            return false;
          AnswerErrorBoxes();
          return true;
        });
        gtk_button_clicked(GTK_BUTTON(winkit::gtk::WidgetOf(*form->Press)));
      },
      "gtk_application_test: an exception of unknown type in an event handler");
}

}  // namespace
