/*
 * Converts text between UTF-16 and UTF-8, returning an empty string when the system's converter
 * fails.
 */
#include "winkit/win32/text_convert.h"

#include "winkit/utf8.h"
#include "winkit/win32/win32_api.h"

namespace winkit {

std::wstring ToWide(std::string_view utf8) {
  const std::u16string units = Utf8ToUtf16(utf8);
  return std::wstring(units.begin(), units.end());
}

std::string ToUtf8(std::wstring_view wide) {
  // WideCharToMultiByte treats a zero length as an error.
  if (wide.empty())
    return {};
  const int size = static_cast<int>(wide.size());
  // Measures first; with an explicit length no terminator is counted.
  const int bytes =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string utf8(bytes > 0 ? bytes : 0, '\0');
  if (bytes > 0) {
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), bytes, nullptr, nullptr);
  }
  return utf8;
}

}  // namespace winkit
