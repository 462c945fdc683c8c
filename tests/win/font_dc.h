// A memory DC with a canvas's font selected, as GDI makes it for the canvas:
// for measuring what a picture's text was drawn with.
#pragma once

#include "winkit/graphics.h"
#include "winkit/utf8.h"
#include "winkit/win32/handles.h"

namespace wintest {

class FontDc {
 public:
  explicit FontDc(const TFont& font) : dc_(::CreateCompatibleDC(nullptr)) {
    LOGFONTW logFont{};
    logFont.lfHeight = font.Height;
    logFont.lfWeight = font.Bold ? FW_BOLD : FW_NORMAL;
    logFont.lfCharSet = static_cast<BYTE>(font.Charset);
    winkit::Utf8ToWide(font.Name).copy(logFont.lfFaceName, LF_FACESIZE - 1);
    font_.reset(::CreateFontIndirectW(&logFont));
    previous_ = ::SelectObject(dc_.get(), font_.get());
  }
  ~FontDc() { ::SelectObject(dc_.get(), previous_); }
  HDC get() const { return dc_.get(); }

 private:
  winkit::MemoryDc dc_;
  winkit::GdiObject<HFONT> font_;
  HGDIOBJ previous_;
};

}  // namespace wintest
