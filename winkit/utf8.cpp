#include "winkit/utf8.h"

#include <stdexcept>

namespace winkit {
namespace {

[[noreturn]] void Fail(std::size_t offset, const char* what) {
  throw std::invalid_argument("invalid UTF-8 at byte " + std::to_string(offset) + ": " + what);
}

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// Returns the code point starting at utf8[pos] and advances pos past it.
char32_t DecodeOne(std::string_view utf8, std::size_t& pos) {
  const std::size_t start = pos;
  const auto lead = static_cast<unsigned char>(utf8[pos]);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t code = 0;
  // The allowed range of the second byte rules out overlongs, surrogates and
  // values past U+10FFFF without decoding first.
  unsigned char secondMin = 0x80, secondMax = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
    if (lead == 0xE0)
      secondMin = 0xA0;
    if (lead == 0xED)
      secondMax = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0)
      secondMin = 0x90;
    if (lead == 0xF4)
      secondMax = 0x8F;
  } else if (lead == 0xC0 || lead == 0xC1) {
    Fail(start, "overlong sequence");
  } else if (IsContinuation(lead)) {
    Fail(start, "unexpected continuation byte");
  } else {
    Fail(start, "byte cannot start a sequence");
  }
  if (utf8.size() - start < static_cast<std::size_t>(length))
    Fail(start, "truncated sequence");
  const auto second = static_cast<unsigned char>(utf8[start + 1]);
  if (!IsContinuation(second))
    Fail(start, "truncated sequence");
  if (second < secondMin)
    Fail(start, "overlong sequence");
  if (second > secondMax)
    Fail(start, lead == 0xED ? "surrogate code point" : "code point above U+10FFFF");
  for (int i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(utf8[start + i]);
    if (!IsContinuation(byte))
      Fail(start, "truncated sequence");
    code = (code << 6) | (byte & 0x3F);
  }
  pos = start + length;
  return code;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string result;
  result.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t code = DecodeOne(utf8, pos);
    if (code < 0x10000) {
      result.push_back(static_cast<char16_t>(code));
    } else {
      const char32_t offset = code - 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
  }
  return result;
}

}  // namespace winkit
