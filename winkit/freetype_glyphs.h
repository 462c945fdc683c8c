// Text for the software canvas, drawn with FreeType the way GDI under Wine
// draws a TrueType face on a 32-bit DIB section: the same size rule, metrics,
// glyph placement, grey levels and blending, on opaque cells.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "winkit/soft_canvas.h"

namespace winkit {

// Draws every TFont in the one face it opens, at the font's height; the
// name, weight and italic, underline and strike-out flags are not consulted.
class FreeTypeGlyphs {
 public:
  // Opens face number `index` of the file; throws std::runtime_error, naming
  // the file, when FreeType cannot.
  explicit FreeTypeGlyphs(const std::string& fontFile, int index = 0);
  // Opens the first face of a font file held in memory, which must outlive
  // this; `name` stands for the file in what is thrown.
  FreeTypeGlyphs(std::string_view fontBytes, const std::string& name);
  ~FreeTypeGlyphs();
  FreeTypeGlyphs(const FreeTypeGlyphs&) = delete;
  FreeTypeGlyphs& operator=(const FreeTypeGlyphs&) = delete;

  // Draws as a GlyphRenderer does: cells of `cellColour` from (x, y) to the
  // text's width and the cell height, the glyphs over them. Throws
  // std::runtime_error when a glyph cannot be loaded from the face.
  int Draw(PixelBuffer& target, const TFont& font, std::uint32_t textColour,
           std::uint32_t cellColour, int x, int y, std::string_view utf8);

 private:
  struct Face;
  // Takes the face FT_New_Face or FT_New_Memory_Face opened, or throws.
  void Opened(int error);
  std::unique_ptr<Face> face_;
};

}  // namespace winkit
