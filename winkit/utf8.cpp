/*
 * Converts between UTF-8 and UTF-16 or wide strings. Decoding goes code point by code point:
 * DecodeOne checks and reads one sequence and moves the position on, and AppendCodePoint writes
 * the result in the target's unit size. The strict functions let DecodeOne's exception out, while
 * the lenient one catches it and puts in U+FFFD. Encoding ends in AppendUtf8, with surrogate pairs
 * joined beforehand where units are 16 bits wide.
 */
#include "winkit/utf8.h"

#include <stdexcept>
#include <string>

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
  // Callers pass a pos below the size. It moves only on success, which LenientUtf8ToWide relies on
  // to step over a bad byte itself.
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
    // 0xE0 0x9F 0xBF would be U+07FF, which fits in two bytes, so here the second byte starts at
    // 0xA0.
    if (lead == 0xE0)
      secondMin = 0xA0;
    // 0xED 0xA0 0x80 would be U+D800, the first surrogate.
    if (lead == 0xED)
      secondMax = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
    if (lead == 0xF0)
      secondMin = 0x90;
    // 0xF4 0x90 0x80 0x80 would be 0x110000, one past the last code point.
    if (lead == 0xF4)
      secondMax = 0x8F;
  } else if (lead == 0xC0 || lead == 0xC1) {
    Fail(start, "overlong sequence");
  } else if (IsContinuation(lead)) {
    Fail(start, "unexpected continuation byte");
  } else {
    Fail(start, "byte cannot start a sequence");
  }
  // Has to precede the reads below, which would otherwise run past the end of the text.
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
    // For 0xE2 0x82 0xAC the code goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (byte & 0x3F);
  }
  pos = start + length;
  return code;
}

void AppendUtf8(std::string& out, char32_t c) {
  // Unpaired surrogates left over by Utf16UnitsToUtf8 are replaced here.
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
    c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

template <typename Unit>
std::string Utf16UnitsToUtf8(std::basic_string_view<Unit> text) {
  std::string out;
  for (std::size_t k = 0; k < text.size(); ++k) {
    char32_t c = static_cast<char16_t>(text[k]);
    if (c >= 0xD800 && c <= 0xDBFF && k + 1 < text.size() &&
        static_cast<char16_t>(text[k + 1]) >= 0xDC00 &&
        static_cast<char16_t>(text[k + 1]) <= 0xDFFF) {
      // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200, which is U+1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char16_t>(text[k + 1]) - 0xDC00);
      ++k;
    }
    AppendUtf8(out, c);
  }
  return out;
}

template <typename Wide>
void AppendCodePoint(Wide& out, char32_t code) {
  if (sizeof(typename Wide::value_type) == 4 || code < 0x10000) {
    out.push_back(static_cast<typename Wide::value_type>(code));
  } else {
    // The reverse of the joining above: U+1F600 leaves 0xF600, split into 0xD83D and 0xDE00.
    const char32_t offset = code - 0x10000;
    out.push_back(static_cast<typename Wide::value_type>(0xD800 + (offset >> 10)));
    out.push_back(static_cast<typename Wide::value_type>(0xDC00 + (offset & 0x3FF)));
  }
}

}  // namespace

std::string Utf16ToUtf8(std::u16string_view text) {
  return Utf16UnitsToUtf8(text);
}

std::string WideToUtf8(std::wstring_view wide) {
  if constexpr (sizeof(wchar_t) == 2) {
    return Utf16UnitsToUtf8(wide);
  } else {
    std::string out;
    for (wchar_t c : wide)
      AppendUtf8(out, static_cast<char32_t>(c));
    return out;
  }
}

std::wstring Utf8ToWide(std::string_view utf8) {
  std::wstring result;
  // Enough for any input, as no sequence yields more units than it has bytes.
  result.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size())
    AppendCodePoint(result, DecodeOne(utf8, pos));
  return result;
}

std::wstring LenientUtf8ToWide(std::string_view utf8) {
  std::wstring result;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    try {
      AppendCodePoint(result, DecodeOne(utf8, pos));
    } catch (const std::invalid_argument&) {
      result.push_back(static_cast<wchar_t>(0xFFFD));
      // Decoding resumes at the very next byte, so a text ending in 0xE2 0x82 gets two U+FFFD.
      ++pos;
    }
  }
  return result;
}

std::u16string Utf8ToUtf16(std::string_view utf8) {
  std::u16string result;
  result.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    AppendCodePoint(result, DecodeOne(utf8, pos));
  }
  return result;
}

}  // namespace winkit
