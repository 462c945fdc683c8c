#include <memory>
#include <string_view>

#include "winkit/freetype_glyphs.h"
#include "winkit/web/platform.h"

namespace winkit::web {

// DejaVu Sans, the face the Linux program draws in, cut down to the
// characters the program draws; compiled in by the build (face.cpp).
extern const std::string_view kTextFace;

// The page has no fonts of the system to ask for: the face is the one in the
// module, opened at the first text drawn.
GlyphRenderer TextGlyphs() {
  static std::shared_ptr<FreeTypeGlyphs> glyphs;
  return [](PixelBuffer& target, const TFont& font, std::uint32_t textColour,
            std::uint32_t cellColour, int x, int y, std::string_view utf8) {
    if (!glyphs)
      glyphs = std::make_shared<FreeTypeGlyphs>(kTextFace, "DejaVuSans.ttf");
    return glyphs->Draw(target, font, textColour, cellColour, x, y, utf8);
  };
}

}  // namespace winkit::web
