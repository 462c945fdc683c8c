#include "winkit/win32/win32_error.h"

#include <cstdlib>
#include <cwchar>
#include <iterator>

#include "winkit/utf8.h"
#include "winkit/win32/win32_api.h"

namespace winkit {

[[noreturn]] void ThrowLastError(const char* call) {
  const DWORD code = ::GetLastError();
  std::string text = call;
  text += " failed";
  if (code != ERROR_SUCCESS) {
    // The system's reason without its closing full stop and line break.
    wchar_t reason[256];
    DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code,
                         0, reason, static_cast<DWORD>(std::size(reason)), nullptr);
    while (length > 0 && std::wcschr(L"\r\n. ", reason[length - 1]))
      --length;
    text += " (error ";
    text += std::to_string(static_cast<unsigned>(code));  // the conversion the program has already
    if (length > 0) {
      text += ": ";
      text += WideToUtf8(std::wstring_view(reason, length));
    }
    text += ')';
  }
  throw Win32Error(text);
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
