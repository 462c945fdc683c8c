#include "winkit/gtk/application.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "winkit/app_title.h"
#include "winkit/error_text.h"
#include "winkit/gtk/fail_fast.h"
#include "winkit/gtk/icon.h"
#include "winkit/gtk/text.h"
#include "winkit/utf8.h"

TApplication* Application = nullptr;

namespace {

std::string ProgramPath() {
  std::string path(256, '\0');
  ssize_t length = 0;
  while ((length = ::readlink("/proc/self/exe", path.data(), path.size())) ==
         static_cast<ssize_t>(path.size())) {
    path.resize(path.size() * 2);
  }
  path.resize(length > 0 ? length : 0);
  return path;
}

std::string ProgramTitle() {
  const std::string path = ProgramPath();
  try {
    return winkit::gtk::Utf16ToUtf8(winkit::TitleFromProgramPath(winkit::Utf8ToUtf16(path)));
  } catch (const std::invalid_argument&) {
    // A file name that is not UTF-8: its bytes as they are, without folder.
    return path.substr(path.find_last_of('/') + 1);
  }
}

}  // namespace

TApplication::TApplication() : Title(ProgramTitle()) {
  Application = this;
}

TApplication::~TApplication() {
  // Newest first, each form's global reference cleared as it goes.
  while (!forms_.empty()) {
    OwnedForm owned = std::move(forms_.back());
    forms_.pop_back();
    if (owned.form.get() == mainForm_)
      mainForm_ = nullptr;
    owned.form.reset();
    owned.clearReference();
  }
  Application = nullptr;
}

void TApplication::Initialize() {
  if (GdkPixbuf* icon = winkit::gtk::LoadIcon("MAINICON")) {
    gtk_window_set_default_icon(icon);
    g_object_unref(icon);
  }
}

void TApplication::Adopt(OwnedForm&& owned) noexcept {
  if (!mainForm_)
    mainForm_ = owned.form.get();
  forms_.push_back(std::move(owned));  // room was reserved: cannot fail
}

void TApplication::Run() {
  if (!mainForm_)
    return;
  mainForm_->Show();
  running_ = true;
  gtk_main();
  running_ = false;
}

void TApplication::Terminate() {
  if (running_)
    gtk_main_quit();
}

void TApplication::FormClosed(TForm& form) {
  form.Hide();
  if (&form == mainForm_)
    Terminate();
}

void TApplication::ShowException(const std::exception& error) noexcept {
  // The dialog runs a loop of its own; an error raised under it (a paint
  // that keeps failing, say) would stack dialog upon dialog. One is enough.
  if (showingException_)
    return;
  showingException_ = true;
  try {
    GtkWindow* owner =
        mainForm_ && mainForm_->Handle() && gtk_widget_get_visible(mainForm_->Handle())
            ? GTK_WINDOW(mainForm_->Handle())
            : nullptr;
    GtkWidget* dialog = gtk_message_dialog_new(
        owner, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", winkit::ErrorBoxText(error.what()).c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), Title.c_str());
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
  } catch (...) {
    winkit::gtk::FailFast(error.what());  // no memory left even to say what went wrong
  }
  showingException_ = false;
}

namespace winkit {

int StartProgram(const std::function<void()>& startUp) {
  if (!gtk_init_check(nullptr, nullptr)) {
    // No window to put it in: said on standard error, naming the display.
    const char* display = std::getenv("DISPLAY");
    const std::string program = ProgramTitle();
    if (display && *display)
      std::fprintf(stderr, "%s: cannot open display '%s'\n", program.c_str(), display);
    else
      std::fprintf(stderr, "%s: cannot open a display: no DISPLAY set\n", program.c_str());
    return 1;
  }
  TApplication application;
  try {
    startUp();
    return 0;
  } catch (const std::exception& error) {
    application.ShowException(error);
    return 1;
  }
}

}  // namespace winkit
