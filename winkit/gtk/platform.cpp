#include "winkit/gtk/platform.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "winkit/embedded_resources.h"
#include "winkit/form_metrics.h"
#include "winkit/graphics.h"
#include "winkit/gtk/form_window.h"
#include "winkit/gtk/icon.h"

namespace winkit::gtk {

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

int ScreenPixelsPerInch() {
  GdkScreen* screen = gdk_screen_get_default();
  const double resolution = screen ? gdk_screen_get_resolution(screen) : -1;
  return resolution > 0 ? static_cast<int>(std::lround(resolution)) : kDesignPixelsPerInch;
}

namespace {

class GtkApplicationPeer final : public ApplicationPeer {
 public:
  void Initialize(const std::string&) override {
    if (GdkPixbuf* icon = LoadIcon("MAINICON")) {
      gtk_window_set_default_icon(icon);
      g_object_unref(icon);
    }
  }

  std::unique_ptr<FormPeer> CreateForm(FormEvents& events, const WindowRequest& request) override {
    return std::make_unique<FormWindow>(events, request);
  }

  void Run(FormPeer& mainForm) override {
    mainForm.Show();
    running_ = true;
    gtk_main();
    running_ = false;
  }

  void Quit() override {
    if (running_)
      gtk_main_quit();
  }

  void ShowErrorBox(FormPeer* mainForm, const std::string& title,
                    const std::string& text) override {
    GtkWidget* shown = mainForm ? static_cast<FormWindow*>(mainForm)->Handle() : nullptr;
    GtkWindow* owner = shown && gtk_widget_get_visible(shown) ? GTK_WINDOW(shown) : nullptr;
    GtkWidget* dialog = gtk_message_dialog_new(
        owner, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", text.c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), title.c_str());
    gtk_dialog_run(GTK_DIALOG(dialog));
    gtk_widget_destroy(dialog);
  }

 private:
  bool running_ = false;
};

std::string_view DefinitionText(const std::string& resource) {
#ifdef WINKIT_FAULT_SEAM
  // Tests start the program with a broken definition in its place.
  if (const char* replacement = std::getenv("PENPLOT_DEFINITION"))
    return replacement;
#endif
  const auto text = FindEmbeddedResource(resource);
  if (!text)
    throw DefinitionError(resource, 0, "resource not found");
  return *text;
}

class GtkPlatform final : public Platform {
 public:
  std::optional<std::string> Open() override {
    if (gtk_init_check(nullptr, nullptr))
      return std::nullopt;
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
      return std::string("cannot open display '") + display + "'";
    return "cannot open a display: no DISPLAY set";
  }
  bool LoopOutlivesStartUp() const override { return false; }
  std::unique_ptr<ApplicationPeer> CreateApplication() override {
    return std::make_unique<GtkApplicationPeer>();
  }
  std::string ProgramPath() override { return gtk::ProgramPath(); }
  int ScreenPixelsPerInch() override { return gtk::ScreenPixelsPerInch(); }
  // The designing system's faces are not here to measure: the layout
  // follows the font's height instead.
  std::optional<int> MeasureTextHeight(const FontModel&, int) override { return std::nullopt; }
  Size FrameAt(int) override { return kDesignedFrame; }
  std::string ResourceText(const std::string& name) override {
    return std::string(DefinitionText(name));
  }
  void FailFast(const char* program, const char* what) noexcept override {
    if (!program)
      program = g_get_prgname();
    std::fprintf(stderr, "%s: %s\n", program ? program : "penplot", what);
    std::abort();
  }
};

}  // namespace
}  // namespace winkit::gtk

winkit::Platform& winkit::ThePlatform() {
  static gtk::GtkPlatform platform;
  return platform;
}
