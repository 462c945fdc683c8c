// Text in the one face of a font, for tests that pick the face.
#pragma once

#include <memory>

#include "winkit/freetype_glyphs.h"

namespace support {

// A GlyphRenderer over a FreeTypeGlyphs made of `face` (a file's name, or
// bytes and a name), shared by the copies of the function. Throws as
// FreeTypeGlyphs does.
template <typename... Face>
winkit::GlyphRenderer FreeTypeRenderer(const Face&... face) {
  auto glyphs = std::make_shared<winkit::FreeTypeGlyphs>(face...);
  return [glyphs](winkit::PixelBuffer& target, const TFont& font, std::uint32_t textColour,
                  std::uint32_t cellColour, int x, int y, std::string_view utf8) {
    return glyphs->Draw(target, font, textColour, cellColour, x, y, utf8);
  };
}

}  // namespace support
