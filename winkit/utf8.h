// UTF-8 is how definitions and source text carry strings; Windows wants UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace winkit {

// Strict conversion: overlong forms, surrogate code points, values above
// U+10FFFF and truncated sequences throw std::invalid_argument naming the
// byte offset, so malformed text never reaches a window caption.
std::u16string Utf8ToUtf16(std::string_view utf8);

}  // namespace winkit
