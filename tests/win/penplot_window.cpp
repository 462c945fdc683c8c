/*
 * Saves a registry value before overwriting it, so that the destructor can put it back, and
 * measures a font's text height on the screen.
 */
#include "tests/win/penplot_window.h"

#include <cwchar>

namespace wintest {

UserSetting::UserSetting(const wchar_t* key, const wchar_t* value, DWORD type, const void* data,
                         DWORD size)
    : key_(key), value_(value) {
  DWORD previousSize = 0;
  // With no buffer this call reports just the size, which the next one needs.
  if (::RegGetValueW(HKEY_CURRENT_USER, key, value, RRF_RT_ANY, &type_, nullptr, &previousSize) ==
      ERROR_SUCCESS) {
    previous_.resize(previousSize);
    had_ = ::RegGetValueW(HKEY_CURRENT_USER, key, value, RRF_RT_ANY | RRF_NOEXPAND, &type_,
                          previous_.data(), &previousSize) == ERROR_SUCCESS;
  }
  set_ = ::RegSetKeyValueW(HKEY_CURRENT_USER, key, value, type, data, size) == ERROR_SUCCESS;
}

UserSetting::~UserSetting() {
  // A value that was not there before is deleted, not left behind.
  if (had_) {
    ::RegSetKeyValueW(HKEY_CURRENT_USER, key_.c_str(), value_.c_str(), type_, previous_.data(),
                      static_cast<DWORD>(previous_.size()));
  } else {
    ::RegDeleteKeyValueW(HKEY_CURRENT_USER, key_.c_str(), value_.c_str());
  }
}

// A positive height is that of the whole cell; a negative one leaves out internal leading, so
// tmHeight comes out larger by it.
int TextHeight(const wchar_t* face, int height) {
  LOGFONTW font{};
  font.lfHeight = height;
  font.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
  HDC screen = ::GetDC(nullptr);
  HFONT handle = ::CreateFontIndirectW(&font);
  HGDIOBJ previous = ::SelectObject(screen, handle);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(screen, &metrics);
  ::SelectObject(screen, previous);
  ::DeleteObject(handle);
  ::ReleaseDC(nullptr, screen);
  return metrics.tmHeight;
}

}  // namespace wintest
