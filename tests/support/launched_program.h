// The program under test started as a user's shell would start it, in a
// process of its own, and looked at from the outside through its windows.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/polling.h"
#include "winkit/win32/win32_api.h"

namespace wintest {

// The index-th program path on this test's command line (gtest's options
// left out), turned into a path Windows functions accept: under Wine the
// build hands over Unix paths.
std::wstring ProgramFromCommandLine(int index);
// A path as Windows functions take it: a Unix path is mapped onto Wine's
// drives, a Windows path is kept.
std::wstring DosPath(const std::wstring& path);

struct LaunchOptions {
  std::optional<WORD> showCommand;  // STARTUPINFO's wShowWindow, when given
  // Started as the shell starts a document: ShellExecuteEx, with showCommand
  // as its nShow (the environment is then this process's own).
  bool throughShell = false;
  // Variables set for the child on top of this process's environment.
  std::vector<std::pair<std::wstring, std::wstring>> environment;
  // Appended to the command line after the program's quoted path.
  std::wstring arguments;
};

class LaunchedProgram {
 public:
  explicit LaunchedProgram(const std::wstring& path, const LaunchOptions& options = {});
  LaunchedProgram(const LaunchedProgram&) = delete;
  LaunchedProgram& operator=(const LaunchedProgram&) = delete;
  // A test that failed half-way leaves no process behind.
  ~LaunchedProgram();

  DWORD Id() const { return info_.dwProcessId; }
  HANDLE Process() const { return info_.hProcess; }
  // Taken just before the process was created: where a start-up begins.
  std::chrono::steady_clock::time_point CreatedAt() const { return createdAt_; }
  // Known for programs started with CreateProcess only.
  DWORD MainThreadId() const { return info_.dwThreadId; }
  bool Running() const;
  // The exit code, or nothing when the process is still running at the end.
  std::optional<DWORD> WaitForExit(std::chrono::milliseconds timeout = kPatience);

  // The process's top-level windows of a class, in Z order.
  std::vector<HWND> TopLevelWindows(const wchar_t* className) const;
  // The first visible one, waited for; null when none came.
  HWND WaitForWindow(const wchar_t* className, std::chrono::milliseconds timeout = kPatience) const;

 private:
  PROCESS_INFORMATION info_{};
  std::chrono::steady_clock::time_point createdAt_;
};

std::wstring WindowText(HWND window);
std::wstring ClassOf(HWND window);
// The direct child windows of a window, in Z order.
std::vector<HWND> ChildWindows(HWND parent);

// A fresh folder under the temporary folder, removed with all it holds.
class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace wintest
