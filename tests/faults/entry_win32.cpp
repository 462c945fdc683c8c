// The test program on Windows: its settings from the environment.
#include "tests/faults/failing_program.h"
#include "winkit/utf8.h"
#include "winkit/win32/platform.h"

namespace {

std::optional<std::string> Environment(const wchar_t* name) {
  // With no buffer the call returns the size including the terminating null, and the second call
  // returns the length without it: "line:3" gives 7, then 6. The view takes only the 6, so no null
  // enters the text.
  const DWORD length = ::GetEnvironmentVariableW(name, nullptr, 0);
  if (length == 0)
    return std::nullopt;
  std::wstring value(length, L'\0');
  const DWORD written = ::GetEnvironmentVariableW(name, value.data(), length);
  return winkit::WideToUtf8(std::wstring_view(value.data(), written));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return faults::RunFailingProgram(
      winkit::win32::ThePlatform(),
      {Environment(L"WINKIT_FAIL"), Environment(L"WINKIT_DEFINITION")});
}
