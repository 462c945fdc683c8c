// UTF-8 <-> UTF-16 for the Windows side; captions are stored as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace winkit {

std::wstring ToWide(std::string_view utf8);
std::string ToUtf8(std::wstring_view wide);

}  // namespace winkit
