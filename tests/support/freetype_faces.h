// Faces read with FreeType, for tests that pick the face: what they draw
// and what they are called.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <string_view>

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

// The family name of face number `index` of a font file's bytes, as GDI
// reports it for the selected font; "" when FreeType cannot read one.
inline std::string FamilyName(std::string_view fontBytes, int index = 0) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0)
    return "";
  const std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> libraryOwner(
      library, &FT_Done_FreeType);
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(fontBytes.data()),
                         static_cast<FT_Long>(fontBytes.size()), index, &face) != 0)
    return "";
  const std::string name = face->family_name ? face->family_name : "";
  FT_Done_Face(face);
  return name;
}

}  // namespace support
