// Text conversions the GTK backend needs: GTK speaks UTF-8, the class
// layer's names arrive as wide literals (L"TForm1") and titles as UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace winkit::gtk {

// Wide text (UTF-32 on Linux) as UTF-8.
std::string WideToUtf8(std::wstring_view wide);
// UTF-16 as UTF-8; unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace winkit::gtk
