#include "winkit/app_title.h"

#include <stdexcept>

#include "winkit/utf8.h"

namespace winkit {
namespace {

// Lower case for the scripts file names are commonly written in: Latin
// (Basic and Latin-1) and Cyrillic.
char16_t ToLower(char16_t c) {
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
    return c + 0x20;
  if (c >= 0x410 && c <= 0x42F)
    return c + 0x20;
  if (c >= 0x400 && c <= 0x40F)
    return c + 0x50;
  return c;
}

}  // namespace

std::u16string TitleFromProgramPath(std::u16string_view path) {
  const auto slash = path.find_last_of(u"\\/:");
  std::u16string_view name = slash == std::u16string_view::npos ? path : path.substr(slash + 1);
  name = name.substr(0, name.find(u'.'));
  std::u16string title(name);
  for (size_t k = 1; k < title.size(); ++k)
    title[k] = ToLower(title[k]);
  return title;
}

}  // namespace winkit

namespace winkit {

std::string TitleFromProgramPath(std::string_view path) {
  try {
    return Utf16ToUtf8(TitleFromProgramPath(Utf8ToUtf16(path)));
  } catch (const std::invalid_argument&) {
    return std::string(path.substr(path.find_last_of("\\/") + 1));
  }
}

}  // namespace winkit
