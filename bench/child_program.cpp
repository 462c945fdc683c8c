#include "bench/child_program.h"

#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench/bench_common.h"
#include "tests/support/screen_pixels.h"

namespace bench {
namespace {

// Blue as the plot's curve has it, 0x00RRGGBB.
constexpr std::uint32_t kCurveBlue = 0x0000FF;
// The curve has one vertex per column over 532 columns; fewer blue pixels
// than this means it is not (all) there yet.
constexpr int kCurvePixels = 500;

// A control drawn by the system has at least a face, an edge and text.
constexpr size_t kDrawnColors = 3;

std::uint32_t Rgb(COLORREF color) {
  return (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
}

std::vector<HWND> VisibleChildren(HWND parent) {
  std::vector<HWND> children;
  for (HWND child : wintest::ChildWindows(parent)) {
    if (::IsWindowVisible(child))
      children.push_back(child);
  }
  return children;
}

// The whole of a file that reports no size, as /proc files do.
std::string ReadWholeFile(const std::wstring& path) {
  HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return {};
  std::string text;
  char buffer[4096];
  DWORD read = 0;
  while (::ReadFile(file, buffer, sizeof(buffer), &read, nullptr) && read > 0) {
    text.append(buffer, read);
  }
  ::CloseHandle(file);
  return text;
}

std::string Hex(std::uint32_t color) {
  char text[16];
  std::snprintf(text, sizeof(text), "#%06X", static_cast<unsigned>(color));
  return text;
}

// An argument the program ignores, so that its Linux process can be told
// apart from others of the same name by its command line; fixed width, so
// that no tag is the start of another.
std::string NewTag() {
  static std::atomic<int> launches{0};
  char tag[48];
  std::snprintf(tag, sizeof(tag), "--bench-run-%08lu-%06d",
                static_cast<unsigned long>(::GetCurrentProcessId()), ++launches);
  return tag;
}

wintest::LaunchOptions Tagged(const std::string& tag) {
  wintest::LaunchOptions options;
  options.arguments.assign(tag.begin(), tag.end());
  return options;
}

}  // namespace

ChildProgram::ChildProgram(const std::wstring& path, std::wstring windowClass)
    : windowClass_(std::move(windowClass)), tag_(NewTag()), program_(path, Tagged(tag_)) {}

HWND ChildProgram::FindMainWindow() const {
  for (HWND window : program_.TopLevelWindows(windowClass_.c_str())) {
    if (::IsWindowVisible(window))
      return window;
  }
  return nullptr;
}

bool ChildProgram::Painted(HWND window, std::string* why) const {
  // Only the few pixels that decide are read, so that watching loads the
  // machine as little as possible while the program starts.
  RECT client{};
  ::GetClientRect(window, &client);
  if (client.right < 4 || client.bottom < 4) {
    if (why)
      *why = "the client area is empty";
    return false;
  }
  ::MapWindowPoints(window, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  const auto pixelAt = [](LONG x, LONG y) {
    return wintest::Pixels::FromScreen({x, y, x + 1, y + 1}).At(0, 0);
  };
  // The face colour in two opposite corners: the client area has been filled.
  const std::uint32_t face = Rgb(::GetSysColor(COLOR_BTNFACE));
  const std::uint32_t topLeft = pixelAt(client.left + 1, client.top + 1);
  const std::uint32_t bottomRight = pixelAt(client.right - 2, client.bottom - 2);
  if (topLeft != face || bottomRight != face) {
    if (why) {
      *why = "corners " + Hex(topLeft) + " and " + Hex(bottomRight) + ", face " + Hex(face);
    }
    return false;
  }
  // Each child window (a button) shows more than one flat colour: it has
  // drawn its frame and caption, whatever the theme makes of them.
  for (HWND child : VisibleChildren(window)) {
    RECT area{};
    ::GetWindowRect(child, &area);
    const wintest::Pixels shot = wintest::Pixels::FromScreen(area);
    std::vector<std::uint32_t> colors;
    for (int y = 0; y < shot.Height() && colors.size() < kDrawnColors; ++y) {
      for (int x = 0; x < shot.Width() && colors.size() < kDrawnColors; ++x) {
        if (std::find(colors.begin(), colors.end(), shot.At(x, y)) == colors.end()) {
          colors.push_back(shot.At(x, y));
        }
      }
    }
    if (colors.size() < kDrawnColors) {
      if (why)
        *why = "a child window shows only " + std::to_string(colors.size()) + " colours";
      return false;
    }
  }
  return true;
}

double ChildProgram::WaitUntilPainted(double timeoutSeconds) {
  const Clock::time_point created = program_.CreatedAt();
  for (;;) {
    if (!window_)
      window_ = FindMainWindow();
    if (window_ && Painted(window_, nullptr))
      return SecondsBetween(created, Clock::now());
    if (!program_.Running())
      throw BrokenMeasurement("the program ended before its window was painted");
    if (SecondsBetween(created, Clock::now()) > timeoutSeconds) {
      std::string why;
      if (window_ && !Painted(window_, &why)) {
        throw BrokenMeasurement("the main window was not painted in time: " + why);
      }
      if (!window_)
        throw BrokenMeasurement("no main window appeared in time");
    }
    ::Sleep(1);
  }
}

void ChildProgram::PressAndWaitForCurve(double timeoutSeconds) {
  const std::vector<HWND> children = window_ ? VisibleChildren(window_) : std::vector<HWND>{};
  HWND button = nullptr;
  for (HWND child : children) {
    if (::SendMessageW(child, WM_GETDLGCODE, 0, 0) &
        (DLGC_BUTTON | DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
      button = child;
      break;
    }
  }
  if (!button)
    throw BrokenMeasurement("the main window has no button");
  const auto timeout = std::chrono::milliseconds(static_cast<long long>(timeoutSeconds * 1000));
  DWORD_PTR result = 0;
  if (!::SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG,
                             static_cast<UINT>(timeout.count()), &result)) {
    throw BrokenMeasurement("the button did not take the click");
  }
  RECT client{};
  ::GetClientRect(window_, &client);
  ::MapWindowPoints(window_, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  const wintest::Pixels shown = wintest::WaitForScreen(
      client, [](const wintest::Pixels& shown) { return shown.Count(kCurveBlue) >= kCurvePixels; },
      timeout);
  if (shown.Count(kCurveBlue) < kCurvePixels)
    throw BrokenMeasurement("the plot did not appear after a press");
}

std::size_t ChildProgram::WorkingSetBytes() const {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof(counters);
  if (!::GetProcessMemoryInfo(program_.Process(), &counters, sizeof(counters))) {
    throw BrokenMeasurement("GetProcessMemoryInfo failed (error " +
                            std::to_string(::GetLastError()) + ")");
  }
  return counters.WorkingSetSize;
}

std::size_t ChildProgram::ResidentBytesFromProc() {
  if (!unixPid_) {
    WIN32_FIND_DATAW entry{};
    HANDLE find = ::FindFirstFileW(L"Z:\\proc\\*", &entry);
    if (find == INVALID_HANDLE_VALUE)
      return 0;
    do {
      wchar_t* end = nullptr;
      const unsigned long pid = std::wcstoul(entry.cFileName, &end, 10);
      if (!pid || *end)
        continue;
      const std::string commandLine =
          ReadWholeFile(L"Z:\\proc\\" + std::wstring(entry.cFileName) + L"\\cmdline");
      if (commandLine.find(tag_) != std::string::npos)
        unixPid_ = pid;
    } while (!unixPid_ && ::FindNextFileW(find, &entry));
    ::FindClose(find);
    if (!unixPid_)
      return 0;
  }
  const std::string status = ReadWholeFile(L"Z:\\proc\\" + std::to_wstring(unixPid_) + L"\\status");
  const size_t at = status.find("VmRSS:");
  if (at == std::string::npos)
    return 0;
  return std::strtoull(status.c_str() + at + 6, nullptr, 10) * 1024;
}

}  // namespace bench
