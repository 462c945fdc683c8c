/*
 * Starts a program, directly or through the shell, and watches it from outside by its process
 * handle and window handles. A path goes through DosPath first, so that the Windows calls accept
 * it; LaunchedProgram then owns the resulting handles until its destructor ends the process and
 * closes them. Window searches list all top-level windows and keep those whose process id and
 * class match. ScratchFolder stands apart and ties a temporary folder to an object's lifetime.
 */
#include "tests/support/launched_program.h"

#include <shellapi.h>

#include <stdexcept>

namespace wintest {
namespace {

bool IsDosPath(const std::wstring& path) {
  return (path.size() > 1 && path[1] == L':') || path.starts_with(L"\\\\");
}

// This process's environment with `extra` set on top, as CreateProcessW
// takes it: NAME=value strings one after another, ending in an empty one.
std::wstring EnvironmentBlock(const std::vector<std::pair<std::wstring, std::wstring>>& extra) {
  std::wstring block;
  wchar_t* own = ::GetEnvironmentStringsW();
  for (const wchar_t* entry = own; *entry; entry += wcslen(entry) + 1) {
    const std::wstring text(entry);
    bool replaced = false;
    for (const auto& [name, value] : extra) {
      replaced |= text.size() > name.size() && text[name.size()] == L'=' &&
                  ::CompareStringOrdinal(text.c_str(), static_cast<int>(name.size()), name.c_str(),
                                         static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
    }
    if (!replaced)
      block += text + L'\0';
  }
  ::FreeEnvironmentStringsW(own);
  for (const auto& [name, value] : extra)
    block += name + L'=' + value + L'\0';
  // One more null after the last entry's own gives the empty string that ends the block.
  return block + L'\0';
}

}  // namespace

std::wstring DosPath(const std::wstring& path) {
  if (IsDosPath(path))
    return path;
  // Wine's own kernel32 export maps a Unix path onto its drives.
  using Convert = WCHAR*(CDECL*)(const char*);
  const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
  // Only Wine exports this function; on Windows the path goes back unchanged.
  if (!convert)
    return path;
  // A length of -1 makes the count include the terminating null, so the buffer has room for it.
  const int size =
      ::WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, nullptr, 0, nullptr, nullptr);
  std::string unix(size, '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, path.c_str(), -1, unix.data(), size, nullptr, nullptr);
  WCHAR* dos = convert(unix.c_str());
  if (!dos)
    throw std::runtime_error("no DOS path for " + unix);
  // Copied first, because the converted name is a heap block that is freed next.
  std::wstring result(dos);
  ::HeapFree(::GetProcessHeap(), 0, dos);
  return result;
}

std::wstring ProgramFromCommandLine(int index) {
  int count = 0;
  wchar_t** arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::wstring> programs;
  // Starts at 1 to pass over the test program itself. With "test --gtest_filter=X a.exe b.exe",
  // index 0 is a.exe and index 1 is b.exe.
  for (int k = 1; k < count; ++k) {
    if (!std::wstring_view(arguments[k]).starts_with(L"--"))
      programs.emplace_back(arguments[k]);
  }
  ::LocalFree(arguments);
  if (index >= static_cast<int>(programs.size())) {
    throw std::runtime_error("the program paths must be given on the command line");
  }
  return DosPath(programs[index]);
}

LaunchedProgram::LaunchedProgram(const std::wstring& path, const LaunchOptions& options) {
  if (options.throughShell) {
    SHELLEXECUTEINFOW shell{};
    shell.cbSize = sizeof(shell);
    // NOCLOSEPROCESS hands over the process handle, which the destructor closes; NOASYNC finishes
    // the launch before the call returns; FLAG_NO_UI keeps an error box from holding up the test.
    shell.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_NOASYNC | SEE_MASK_FLAG_NO_UI;
    shell.lpVerb = L"open";
    shell.lpFile = path.c_str();
    shell.nShow = options.showCommand.value_or(SW_SHOWNORMAL);
    if (!::ShellExecuteExW(&shell) || !shell.hProcess) {
      throw std::runtime_error("ShellExecuteExW failed with error " +
                               std::to_string(::GetLastError()));
    }
    // The shell gives no thread handle or id, so those stay zero and the destructor checks hThread
    // before closing it.
    info_.hProcess = shell.hProcess;
    info_.dwProcessId = ::GetProcessId(shell.hProcess);
    return;
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  if (options.showCommand) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = *options.showCommand;
  }
  // The quotes keep a path with spaces together as the child's first argument. CreateProcessW may
  // write into this buffer, hence a string of its own.
  std::wstring commandLine = L"\"" + path + L"\"";
  if (!options.arguments.empty())
    commandLine += L" " + options.arguments;
  std::wstring environment = EnvironmentBlock(options.environment);
  createdAt_ = std::chrono::steady_clock::now();
  if (!::CreateProcessW(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup,
                        &info_)) {
    // Saved at once, as building the message could change the thread's last error.
    const DWORD error = ::GetLastError();
    const std::filesystem::path program(path);
    throw std::runtime_error("CreateProcessW failed with error " + std::to_string(error) + " for " +
                             program.string());
  }
}

// Termination is only requested by TerminateProcess, so the wait gives the process time to be gone
// before its handles are closed.
LaunchedProgram::~LaunchedProgram() {
  if (Running()) {
    ::TerminateProcess(info_.hProcess, 255);
    ::WaitForSingleObject(info_.hProcess, static_cast<DWORD>(kPatience.count()));
  }
  if (info_.hThread)
    ::CloseHandle(info_.hThread);
  ::CloseHandle(info_.hProcess);
}

bool LaunchedProgram::Running() const {
  return ::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> LaunchedProgram::WaitForExit(std::chrono::milliseconds timeout) {
  // Waiting comes before reading the code, since a running process would report STILL_ACTIVE (259)
  // as if it were one.
  if (::WaitForSingleObject(info_.hProcess, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD code = 0;
  ::GetExitCodeProcess(info_.hProcess, &code);
  return code;
}

std::vector<HWND> LaunchedProgram::TopLevelWindows(const wchar_t* className) const {
  struct Search {
    DWORD process;
    const wchar_t* className;
    std::vector<HWND> found;
  } search{Id(), className, {}};
  ::EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        // The callback can't capture and still be a plain function pointer, so the search travels
        // through the LPARAM.
        auto& search = *reinterpret_cast<Search*>(data);
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        if (process == search.process && ClassOf(window) == search.className) {
          search.found.push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND LaunchedProgram::WaitForWindow(const wchar_t* className,
                                    std::chrono::milliseconds timeout) const {
  HWND found = nullptr;
  WaitUntil(
      [&] {
        for (HWND window : TopLevelWindows(className)) {
          if (::IsWindowVisible(window))
            found = window;
        }
        return found != nullptr;
      },
      timeout);
  return found;
}

std::wstring WindowText(HWND window) {
  std::wstring text(512, L'\0');
  // Cut to the length returned: longer titles end after 511 characters, and a failed call gives an
  // empty string.
  text.resize(::GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256] = {};
  ::GetClassNameW(window, name, 256);
  return name;
}

std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

ScratchFolder::ScratchFolder() {
  wchar_t temp[MAX_PATH + 1] = {};
  ::GetTempPathW(MAX_PATH + 1, temp);
  // The tick count is just a starting number; a name already taken moves on to the next one.
  for (unsigned n = ::GetTickCount();; ++n) {
    path_ =
        std::filesystem::path(temp) /
        (L"penplot-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" + std::to_wstring(n));
    if (::CreateDirectoryW(path_.c_str(), nullptr))
      return;
    // Other errors, such as a missing temporary folder, would come back for each number, so they
    // end the loop.
    if (::GetLastError() != ERROR_ALREADY_EXISTS) {
      throw std::runtime_error("cannot make a scratch folder");
    }
  }
}

ScratchFolder::~ScratchFolder() {
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace wintest
