#include "winkit/win32/win32_error.h"

#include "winkit/win32/text_convert.h"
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
    text += " (error " + std::to_string(code) + (wide.empty() ? "" : ": " + ToUtf8(wide)) + ")";
  }
  throw Win32Error(text);
}

}  // namespace winkit
