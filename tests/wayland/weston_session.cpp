/*
 * Runs a private weston in a fresh temporary folder and reads its screen back as pixels. The
 * folder ties everything together: it holds the configuration, the log, the socket that clients
 * connect to and a subfolder for screenshots. Construction counts as successful only after the
 * socket exists and a first screenshot has worked. Destruction stops weston before the folder is
 * deleted.
 */
#include "tests/wayland/weston_session.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>

namespace wltest {
namespace {

// One name in three roles: weston's --socket, the file waited for in the folder, and the clients'
// WAYLAND_DISPLAY.
constexpr char kSocket[] = "penplot-test";

// Only the background is drawn: no panel, no lock screen, no animations that
// would catch a window halfway.
constexpr char kConfiguration[] = R"([core]
idle-time=0
[shell]
background-color=0xff204060
panel-position=none
locking=false
animation=none
startup-animation=none
close-animation=none
)";

Pixels FromPixbuf(GdkPixbuf* image) {
  const int width = gdk_pixbuf_get_width(image), height = gdk_pixbuf_get_height(image);
  const int stride = gdk_pixbuf_get_rowstride(image);
  const int channels = gdk_pixbuf_get_n_channels(image);
  const guchar* bytes = gdk_pixbuf_read_pixels(image);
  Pixels pixels(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows are `stride` bytes apart, which may be more than width * channels because of padding.
      // A fourth channel, alpha, is stepped over and not read.
      const guchar* p = bytes + y * stride + x * channels;
      // Red goes highest: bytes 0x20, 0x40, 0x60 become 0x204060.
      pixels.Set(x, y, static_cast<std::uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
    }
  }
  return pixels;
}

}  // namespace

WestonSession::WestonSession() {
  char name[] = "/tmp/penplot-weston-XXXXXX";  // made 0700, as XDG_RUNTIME_DIR must be
  // mkdtemp fills in the X's in place, hence the writable array. On failure `folder_` stays empty
  // and `weston_` null, so Ready() is false and the destructor has nothing to do.
  if (!::mkdtemp(name))
    return;
  folder_ = name;
  // Kept apart from the configuration, log and socket, because Screenshot() reads and deletes
  // every entry it finds there.
  std::filesystem::create_directory(folder_ / "shots");
  // The temporary stream closes at the end of this statement, so the file is complete before
  // weston starts.
  std::ofstream(folder_ / "weston.ini") << kConfiguration;
  gtktest::LaunchOptions options;
  options.arguments = {"--backend=headless-backend.so", "--use-pixman", "--width=1024",
                       "--height=768", std::string("--socket=") + kSocket,
                       "--config=" + (folder_ / "weston.ini").string(),
                       "--log=" + (folder_ / "weston.log").string(),
                       // Lets any client take screenshots.
                       "--debug"};
  options.unset = {"WAYLAND_DISPLAY", "DISPLAY"};
  weston_ = std::make_unique<gtktest::LaunchedProgram>(
      "weston", std::vector<std::string>{"XDG_RUNTIME_DIR=" + folder_.string()}, options);
  // The shell's client draws the background a moment after the socket is up.
  ready_ = suite::WaitUntil([&] { return std::filesystem::exists(folder_ / kSocket); }) &&
           suite::WaitUntil([&] { return Screenshot().has_value(); });
}

WestonSession::~WestonSession() {
  if (weston_) {
    ::kill(weston_->Pid(), SIGTERM);
    // Waits for the exit first, so that weston no longer uses the folder when it is removed.
    weston_->WaitForExit();
    weston_.reset();
  }
  if (!folder_.empty())
    std::filesystem::remove_all(folder_);
}

std::string WestonSession::Log() const {
  return gtktest::ReadFile((folder_ / "weston.log").string());
}

std::vector<std::string> WestonSession::ClientEnvironment() const {
  return {"XDG_RUNTIME_DIR=" + folder_.string(), std::string("WAYLAND_DISPLAY=") + kSocket,
          "GDK_BACKEND=wayland"};
}

std::optional<Pixels> WestonSession::Screenshot() {
  // The screenshooter writes its picture into the folder it runs in.
  const std::filesystem::path shots = folder_ / "shots";
  gtktest::LaunchOptions options;
  // With exec the screenshooter takes the shell's place, so the exit code awaited below is its
  // own.
  options.arguments = {"-c", "cd '" + shots.string() + "' && exec weston-screenshooter"};
  gtktest::LaunchedProgram shooter("sh", ClientEnvironment(), options);
  if (shooter.WaitForExit() != 0)
    return std::nullopt;
  std::optional<Pixels> screen;
  // Each entry is deleted once looked at, so the next call finds only its own picture. A file that
  // does not load as an image is deleted too and leaves `screen` as it was; with no readable image
  // the result is nothing.
  for (const auto& entry : std::filesystem::directory_iterator(shots)) {
    if (GdkPixbuf* image = gdk_pixbuf_new_from_file(entry.path().c_str(), nullptr)) {
      screen = FromPixbuf(image);
      g_object_unref(image);
    }
    std::filesystem::remove(entry.path());
  }
  return screen;
}

}  // namespace wltest
