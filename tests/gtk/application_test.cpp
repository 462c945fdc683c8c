// The GTK application object's promises, in-process and on the display, the
// same as the Windows one keeps: a form once built is always owned, each
// form's global reference is cleared as the application destroys the form,
// one error box at a time, and an exception that is no std::exception ends
// the program at once.
#include "winkit/application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <new>
#include <stdexcept>

#include "tests/gtk/failing_allocation.h"
#include "winkit/button.h"
#include "winkit/gtk/native.h"
#include "winkit/gtk/platform.h"
#include "winkit/image.h"

namespace {

int formsAlive = 0;
bool failAfterBuilding = false;
bool throwUnknown = false;

class TCountedForm : public TForm {
 public:
  TImage* Picture = nullptr;
  TButton* Press = nullptr;

  explicit TCountedForm(TApplication& owner) : TForm(owner, L"TTestForm") {
    LoadDefinition(L"TGOOD", winkit::Bindings<TCountedForm>(*this)
                                 .Field("Picture", &TCountedForm::Picture)
                                 .Field("Press", &TCountedForm::Press)
                                 .Handler("PressClick", &TCountedForm::PressClick));
    ++formsAlive;
    // The constructor's last step: whatever allocates after it fails.
    if (failAfterBuilding)
      gtktest::FailNextAllocation();
  }
  ~TCountedForm() override { --formsAlive; }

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
  void SetUp() override { formsAlive = 0; }
};

TEST_F(Application, AFormOnceBuiltIsOwnedEvenWhenMemoryRunsOutRightAfter) {
  TCountedForm* reference = nullptr;
  {
    TApplication application;
    failAfterBuilding = true;
    try {
      application.CreateForm(reference);
    } catch (const std::bad_alloc&) {
    }
    gtktest::CancelAllocationFailure();
    failAfterBuilding = false;
    // Either owned, its reference set, or destroyed again: never left over.
    EXPECT_EQ(formsAlive, reference ? 1 : 0);
  }
  EXPECT_EQ(formsAlive, 0);
}

TEST_F(Application, ClearsEachFormsReferenceAsItDestroysTheForm) {
  TCountedForm* first = nullptr;
  TCountedForm* second = nullptr;
  {
    TApplication application;
    application.CreateForm(first);
    application.CreateForm(second);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(application.MainForm(), first);
  }
  EXPECT_EQ(formsAlive, 0);
  EXPECT_EQ(first, nullptr) << "dangles";
  EXPECT_EQ(second, nullptr) << "dangles";
}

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
        TCountedForm* form = nullptr;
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
