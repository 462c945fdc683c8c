#include "winkit/win32/win32_error.h"

#include <cstdlib>
#include <cwchar>

#include "winkit/utf8.h"
#include "winkit/win32/win32_api.h"

namespace winkit {

[[noreturn]] void ThrowLastError(const char* call) {
  const DWORD code = ::GetLastError();
  std::string text = std::string(call) + " failed";
  if (code != ERROR_SUCCESS) {
    wchar_t* reason = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&reason), 0, nullptr);
    std::wstring wide(reason ? reason : L"", length);
    ::LocalFree(reason);
    while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L'.' ||
                             wide.back() == L' ')) {
      wide.pop_back();
    }
    text += " (error " + std::to_string(code) + (wide.empty() ? "" : ": " + WideToUtf8(wide)) + ")";
  }
  throw Win32Error(text);
}

[[noreturn]] void ThrowInjectedFailure(const char* call) {
  ::SetLastError(ERROR_SUCCESS);
  ThrowLastError(call);
}

[[noreturn]] void EndProgramNow(const char* what) noexcept {
  // Nothing here may throw or allocate: the program may be out of memory.
  wchar_t text[512] = L"The program cannot go on: ";
  const int prefix = static_cast<int>(wcslen(text));
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, what, -1, text + prefix, 511 - prefix);
  if (length == 0)
    text[prefix] = L'\0';
  ::OutputDebugStringW(text);
  ::FatalAppExitW(0, text);
  ::TerminateProcess(::GetCurrentProcess(), 3);  // should FatalAppExit return
  std::abort();
}

}  // namespace winkit
