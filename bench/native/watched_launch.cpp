/*
 * Starts a program, watches its window from outside through X captures, and reads memory figures
 * from /proc. The constructor spawns the child and starts the clock. The waiting methods then
 * poll: each round calls ThrowIfEnded or FindWindow, captures a few pixels and sleeps briefly.
 * FindWindow stores the window and its client rectangle, and the later captures and the click are
 * placed by that rectangle. The free functions at the end need no launch and take a process id or
 * a Wine prefix.
 */
#include "bench/native/watched_launch.h"

#include <dirent.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

// Handed to posix_spawnp so that the child gets this process's environment unchanged.
extern char** environ;

namespace nativebench {
namespace {

using namespace std::chrono_literals;
using gtktest::Pixels;
using gtktest::Rect;

// Where the button sits in the client area, and the picture area.
constexpr Rect kButton{208, 312, 208 + 121, 312 + 25};
constexpr Rect kPicture{4, 0, 4 + 536, 297};
constexpr std::uint32_t kCurveBlue = 0x0000FF;
// The least number of exactly blue pixels that counts as a drawn curve.
constexpr int kCurvePixels = 500;  // one vertex per column over 532 columns
constexpr auto kTimeout = 20s;

// Counts distinct colours but stops at `enough`, so the result never exceeds it and the linear
// search stays short. With `enough` 3, a two-colour picture is read to its end and gives 2.
size_t Colours(const Pixels& pixels, size_t enough) {
  std::vector<std::uint32_t> seen;
  for (int y = 0; y < pixels.Height() && seen.size() < enough; ++y) {
    for (int x = 0; x < pixels.Width() && seen.size() < enough; ++x) {
      if (std::find(seen.begin(), seen.end(), pixels.At(x, y)) == seen.end())
        seen.push_back(pixels.At(x, y));
    }
  }
  return seen.size();
}

int Count(const Pixels& pixels, std::uint32_t colour) {
  int count = 0;
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x)
      count += pixels.At(x, y) == colour;
  }
  return count;
}

std::string Hex(std::uint32_t colour) {
  char text[16];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(colour));
  return text;
}

// Reads to the end of the stream instead of asking for a size, because /proc files report a size
// of 0. A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The number after `field` in a /proc file of "Name:   1234 kB" lines.
double KiBField(const std::string& text, const char* field) {
  // strtod skips the blanks after the field name and stops at the unit, so "VmRSS:   1234 kB"
  // gives 1234. A missing field, or an empty text from a process that has gone, gives 0.
  const size_t at = text.find(field);
  return at == std::string::npos ? 0 : std::strtod(text.c_str() + at + std::strlen(field), nullptr);
}

}  // namespace

// `argv` must hold at least the program's name. The pointers lead into the local copy of the
// strings, which must not change before the spawn, and the list has to end with a null pointer.
WatchedLaunch::WatchedLaunch(gtktest::XDisplay& display, const std::vector<std::string>& argv)
    : display_(display) {
  std::vector<std::string> arguments(argv);
  std::vector<char*> pointers;
  for (auto& argument : arguments)
    pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  // Read before the spawn so that creating the process is part of the measured time.
  spawned_ = std::chrono::steady_clock::now();
  // posix_spawnp returns the error number itself rather than setting errno.
  if (const int error =
          ::posix_spawnp(&pid_, pointers[0], nullptr, nullptr, pointers.data(), environ)) {
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
  }
}

WatchedLaunch::~WatchedLaunch() {
  if (window_)
    display_.Close(window_);
  // Without a window nothing has asked the program to close, so one that does not end by itself
  // uses up the whole 5 s. The waitpid after SIGKILL blocks, so no zombie is left.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!reaped_ && std::chrono::steady_clock::now() < deadline) {
    reaped_ = ::waitpid(pid_, nullptr, WNOHANG) == pid_;
    std::this_thread::sleep_for(5ms);
  }
  if (!reaped_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
}

// reaped_ records that waitpid has already collected the child, after which its pid may belong to
// another process and must not be waited for or killed. The limit runs from the spawn, not from
// the start of a wait: a wait begun 15 s after the spawn has 5 s left.
void WatchedLaunch::ThrowIfEnded(const std::string& waitingFor) {
  if (!reaped_ && ::waitpid(pid_, nullptr, WNOHANG) == pid_)
    reaped_ = true;
  if (reaped_)
    throw std::runtime_error("the program ended while waiting for " + waitingFor);
  if (std::chrono::steady_clock::now() - spawned_ > kTimeout)
    throw std::runtime_error("timed out waiting for " + waitingFor);
}

// Full size means the client area contains the whole button, at least 329 by 337. Once that holds,
// the stored rectangle is used without asking the display again.
bool WatchedLaunch::FindWindow() {
  // The largest shown window of the process: its main window. Looked for
  // again until it has its full size, as a window may be mapped small first.
  if (window_ && client_.Width() >= kButton.right && client_.Height() >= kButton.bottom)
    return true;
  // Starting at 0 passes over windows without area. A window that is still too small is stored as
  // well, which gives the destructor something to close.
  int largest = 0;
  for (const Window window : display_.WindowsOf(pid_)) {
    const Rect area = display_.OnScreen(window);
    if (area.Width() * area.Height() > largest) {
      largest = area.Width() * area.Height();
      window_ = window;
      client_ = area;
    }
  }
  return window_ && client_.Width() >= kButton.right && client_.Height() >= kButton.bottom;
}

double WatchedLaunch::WaitUntilPainted(std::uint32_t face) {
  // Only the pixels that decide are read, so that watching takes as little
  // of the machine as possible while the program starts.
  std::string state = "no window";
  // The sleep is the loop's step, so `continue` runs it too.
  for (;; std::this_thread::sleep_for(1ms)) {
    ThrowIfEnded("the painted window (" + state + ")");
    if (!FindWindow())
      continue;
    // Both samples lie one pixel inside the client area: with a right edge at 640, column 638 is
    // read.
    const Rect topLeft = Rect{1, 1, 2, 2}.Offset(client_.left, client_.top);
    const Rect bottomRight = Rect{-2, -2, -1, -1}.Offset(client_.right, client_.bottom);
    const std::uint32_t corners[2] = {display_.Capture(topLeft).At(0, 0),
                                      display_.Capture(bottomRight).At(0, 0)};
    state = gtktest::Describe(client_) + ", corners " + Hex(corners[0]) + " " + Hex(corners[1]);
    if (corners[0] != face || corners[1] != face)
      continue;
    state += ", button not drawn";
    // The button is captured only after both corners match, which keeps the earlier rounds cheap.
    if (Colours(display_.Capture(kButton.Offset(client_.left, client_.top)), 3) >= 3) {
      return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - spawned_)
          .count();
    }
  }
}

std::uint32_t WatchedLaunch::SettledFace() {
  // Drawn once the button is; settled once two looks 300 ms apart agree.
  std::uint32_t previous = 0xFF000000;
  // A look that finds the button undrawn or the corners unequal leaves `previous` as it was.
  for (;; std::this_thread::sleep_for(300ms)) {
    ThrowIfEnded("the window to settle");
    if (!FindWindow())
      continue;
    const Pixels shown = display_.Capture(client_);
    const std::uint32_t corner = shown.At(1, 1);
    // The capture starts at the client area's origin, so kButton needs no offset here.
    if (Colours(shown.Crop(kButton), 3) >= 3 &&
        corner == shown.At(shown.Width() - 2, shown.Height() - 2)) {
      if (corner == previous)
        return corner;
      previous = corner;
    }
  }
}

void WatchedLaunch::PressAndWaitForCurve() {
  if (!FindWindow())
    throw std::runtime_error("no window to press");
  // The middle of the button, at 268, 324 in the client area.
  display_.ClickAt(client_.left + (kButton.left + kButton.right) / 2,
                   client_.top + (kButton.top + kButton.bottom) / 2);
  // Only the colour is checked, so the picture must not show a curve before the click.
  while (Count(display_.Capture(kPicture.Offset(client_.left, client_.top)), kCurveBlue) <
         kCurvePixels) {
    ThrowIfEnded("the curve after a press");
    std::this_thread::sleep_for(5ms);
  }
}

double ResidentKiB(pid_t pid) {
  return KiBField(ReadFile("/proc/" + std::to_string(pid) + "/status"), "VmRSS:");
}

// The first match counts: the "Pss:" line comes before "SwapPss:", which contains the same text.
double ProportionalKiB(pid_t pid) {
  return KiBField(ReadFile("/proc/" + std::to_string(pid) + "/smaps_rollup"), "Pss:");
}

// The kernel ends each argument with a NUL, so the result normally ends with a space.
std::string CommandLine(pid_t pid) {
  std::string line = ReadFile("/proc/" + std::to_string(pid) + "/cmdline");
  std::replace(line.begin(), line.end(), '\0', ' ');
  return line;
}

StackMemory WineStackMemory(const std::string& prefix) {
  StackMemory memory;
  // The closing NUL keeps a prefix /tmp/a from matching /tmp/ab. The NUL put in front during the
  // search makes the match start at a variable's name, and the one before the file's text lets its
  // first variable match too.
  const std::string wanted = "WINEPREFIX=" + prefix + '\0';
  DIR* proc = ::opendir("/proc");
  if (!proc)
    return memory;
  while (const dirent* entry = ::readdir(proc)) {
    char* end = nullptr;
    // Only names that are numbers throughout are processes; "self" gives 0 and is skipped.
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (pid <= 0 || *end)
      continue;
    const std::string folder = "/proc/" + std::string(entry->d_name);
    // Wine's own programs only, not the bench that shares their environment.
    char exe[512] = {};
    // readlink writes no terminator; the zeroed array and the spared last byte supply it. A
    // process whose link cannot be read is left out.
    if (::readlink((folder + "/exe").c_str(), exe, sizeof exe - 1) < 0 ||
        !std::strstr(exe, "/wine") ||
        ('\0' + ReadFile(folder + "/environ")).find('\0' + wanted) == std::string::npos) {
      continue;
    }
    memory.proportionalKiB += ProportionalKiB(pid);
    std::string name = ReadFile(folder + "/comm");
    memory.processes.push_back(name.substr(0, name.find('\n')));
  }
  ::closedir(proc);
  return memory;
}

}  // namespace nativebench
