/*
 * Starts GTK and serves the class layer with an application, its loop, error boxes and the
 * program's path. ThePlatform holds the desktop id, which Open reads before and after GTK starts
 * and CreateApplication hands to the GtkApplication, so the id has to be given first. The
 * application peer publishes its GtkApplication through `running` for as long as it lives.
 */
#include "winkit/gtk/platform.h"

#include <gtk/gtk.h>
#include <unistd.h>

#include <cstdlib>

#include "winkit/graphics.h"
#include "winkit/gtk/form_window.h"
#include "winkit/gtk/gobject.h"
#include "winkit/gtk/icon.h"
#include "winkit/gtk/screen_density.h"
#include "winkit/software_platform.h"

namespace winkit::gtk {

std::string ProgramPath() {
  std::string path(256, '\0');
  ssize_t length = 0;
  // readlink cuts a long path short without an error, so a result that fills the buffer may be
  // incomplete and is read again into twice the room: 256 bytes, then 512, and so on.
  while ((length = ::readlink("/proc/self/exe", path.data(), path.size())) ==
         static_cast<ssize_t>(path.size())) {
    path.resize(path.size() * 2);
  }
  // readlink writes no terminator, so its length sets the string's end; a failure (-1) gives an
  // empty path.
  path.resize(length > 0 ? length : 0);
  return path;
}

int ScreenPixelsPerInch() {
  return CurrentDensity().PixelsPerInch();
}

namespace {

GtkApplication* running = nullptr;

}  // namespace

GtkApplication* RunningApplication() {
  return running;
}

namespace {

class GtkApplicationPeer final : public ApplicationPeer {
 public:
  // Not unique: a second start opens a second window of its own, as on
  // Windows, and asks no other process first.
  explicit GtkApplicationPeer(const char* applicationId)
      : application_(gtk_application_new(applicationId, G_APPLICATION_NON_UNIQUE)) {
    // Registering emits the startup signal now, ahead of Run: GTK wants windows added to an
    // application only after it.
    g_application_register(G_APPLICATION(application_.get()), nullptr, nullptr);
    running = application_.get();
  }
  GtkApplicationPeer(const GtkApplicationPeer&) = delete;
  GtkApplicationPeer& operator=(const GtkApplicationPeer&) = delete;
  // Cleared before application_ lets its reference go, so RunningApplication gives no pointer to a
  // released object.
  ~GtkApplicationPeer() override { running = nullptr; }

  void Initialize(const std::string&) override {
    if (const ObjectList icons = LoadIcons("MAINICON"))
      gtk_window_set_default_icon_list(icons.get());
  }

  std::unique_ptr<FormPeer> CreateForm(FormEvents& events, const WindowRequest& request) override {
    return std::make_unique<FormWindow>(events, request);
  }

  void Run(FormPeer& mainForm) override {
    // Disconnected when Run returns, so the handler does not keep a pointer to a form that may go
    // after that.
    SignalConnection activated;
    activated.Set(application_.get(),
                  g_signal_connect(application_.get(), "activate",
                                   G_CALLBACK(+[](GApplication*, gpointer form) {
                                     static_cast<FormPeer*>(form)->Show();
                                   }),
                                   &mainForm));
    running_ = true;
    // Given no arguments, the application activates itself, which shows the main form; the call
    // then blocks until the loop ends.
    g_application_run(G_APPLICATION(application_.get()), 0, nullptr);
    running_ = false;
  }

  void Quit() override {
    if (running_)
      g_application_quit(G_APPLICATION(application_.get()));
  }

  void ShowErrorBox(FormPeer* mainForm, const std::string& title,
                    const std::string& text) override {
    // A form that is not visible cannot own the box, which then stands alone.
    GtkWidget* shown = mainForm ? static_cast<FormWindow*>(mainForm)->Handle() : nullptr;
    GtkWindow* owner = shown && gtk_widget_get_visible(shown) ? GTK_WINDOW(shown) : nullptr;
    // The text goes through "%s" so that a percent sign in it is not read as a format.
    const Toplevel dialog(gtk_message_dialog_new(
        owner, static_cast<GtkDialogFlags>(GTK_DIALOG_MODAL | GTK_DIALOG_DESTROY_WITH_PARENT),
        GTK_MESSAGE_ERROR, GTK_BUTTONS_OK, "%s", text.c_str()));
    gtk_window_set_title(GTK_WINDOW(dialog.get()), title.c_str());
    // Runs a loop of its own until the box is answered, so it works outside Run too; `dialog` then
    // destroys the box.
    gtk_dialog_run(GTK_DIALOG(dialog.get()));
  }

 private:
  ObjectRef<GtkApplication> application_;
  bool running_ = false;
};

class GtkPlatform final : public SoftwarePlatform {
 public:
  std::optional<std::string> Open() override {
    // The desktop file, the dock and the window list know the program by its
    // id: X11's WM_CLASS and Wayland's app id carry it.
    if (applicationId_)
      g_set_prgname(applicationId_);
    // An empty result means GTK is ready; otherwise the string is the reason to report.
    if (gtk_init_check(nullptr, nullptr)) {
      if (applicationId_)
        gdk_set_program_class(applicationId_);  // not the id capitalised, as GTK makes it
      return std::nullopt;
    }
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
      return std::string("cannot open display '") + display + "'";
    return "cannot open a display: no DISPLAY set";
  }
  bool LoopOutlivesStartUp() const override { return false; }
  std::unique_ptr<ApplicationPeer> CreateApplication() override {
    return std::make_unique<GtkApplicationPeer>(applicationId_);
  }
  std::string ProgramPath() override { return gtk::ProgramPath(); }
  int ScreenPixelsPerInch() override { return gtk::ScreenPixelsPerInch(); }
  GlyphRenderer PictureGlyphs() override { return TextGlyphs(); }

  const char* applicationId_ = nullptr;
};

}  // namespace

Platform& ThePlatform(const char* applicationId) {
  static GtkPlatform platform;
  // Only the pointer is kept, so the id must outlive the platform's use of it. A call without an
  // id leaves an earlier one in place.
  if (applicationId)
    platform.applicationId_ = applicationId;
  return platform;
}

}  // namespace winkit::gtk
