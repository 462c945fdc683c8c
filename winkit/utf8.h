// UTF-8 is how definitions, source text and the class layer carry strings;
// Windows wants UTF-16. The one converter every backend uses.
#pragma once

#include <string>
#include <string_view>

namespace winkit {

// Strict conversion: overlong forms, surrogate code points, values above
// U+10FFFF and truncated sequences throw std::invalid_argument naming the
// byte offset, so malformed text never reaches a window caption.
std::u16string Utf8ToUtf16(std::string_view utf8);

// UTF-16 as UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Wide text (UTF-16 on Windows, UTF-32 elsewhere) and UTF-8, both ways: the
// class layer's names arrive as wide literals (L"TForm1"), Windows wants them.
std::string WideToUtf8(std::wstring_view wide);
std::wstring Utf8ToWide(std::string_view utf8);  // strict, as Utf8ToUtf16

// For text from anywhere (an error's): each malformed byte becomes U+FFFD
// instead of failing again.
std::wstring LenientUtf8ToWide(std::string_view utf8);

}  // namespace winkit
