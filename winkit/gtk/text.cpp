/*
 * Encodes wide and UTF-16 text as UTF-8 through one shared encoder, which replaces whatever is not
 * a valid code point.
 */
#include "winkit/gtk/text.h"

namespace winkit::gtk {
namespace {

void AppendUtf8(std::string& out, char32_t c) {
  // Surrogates and values past U+10FFFF have no UTF-8 form. Lone UTF-16 halves also arrive here
  // and become U+FFFD.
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

}  // namespace

std::string WideToUtf8(std::wstring_view wide) {
  std::string out;
  for (wchar_t c : wide)
    AppendUtf8(out, static_cast<char32_t>(c));
  return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  for (size_t k = 0; k < text.size(); ++k) {
    char32_t c = text[k];
    // A pair is joined only when a low half really follows: D83D DE00 gives 0x10000 + 0xF400 +
    // 0x200, which is U+1F600. The extra step of k skips the half already used.
    if (c >= 0xD800 && c <= 0xDBFF && k + 1 < text.size() && text[k + 1] >= 0xDC00 &&
        text[k + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[k + 1] - 0xDC00);
      ++k;
    }
    AppendUtf8(out, c);
  }
  return out;
}

}  // namespace winkit::gtk
