#include "winkit/freetype_glyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <vector>

#include "winkit/utf8.h"

namespace winkit {
namespace {

// The cell metrics of a font at a height (TFont::Height: negative the
// character height, positive the cell height), in pixels.
struct TextMetrics {
  int ascent = 0, descent = 0;
  int Height() const { return ascent + descent; }
};

// How bright a glyph pixel of grey level 0..16 leaves white under black
// text, read backwards: GDI's table of the seventeen levels' intensities.
constexpr std::array<int, 17> kRamp = {0,    0x4d, 0x68, 0x7c, 0x8c, 0x9a, 0xa7, 0xb2, 0xbd,
                                       0xc7, 0xd0, 0xd9, 0xe1, 0xe9, 0xf0, 0xf8, 0xff};

// One channel of a glyph pixel of grey `level` (2..15) in `text` over `dst`.
int BlendChannel(int dst, int text, int level) {
  if (dst == text)
    return dst;
  if (dst > text) {
    const int brightest = kRamp[16 - level] + (0xff - kRamp[16 - level]) * text / 0xff;
    return text + (dst - text) * (brightest - text) / (0xff - text);
  }
  const int darkest = kRamp[level] * text / 0xff;
  return text - (text - dst) * (text - darkest) / text;
}

std::uint32_t Blend(std::uint32_t dst, std::uint32_t text, int level) {
  std::uint32_t result = 0;
  for (int shift : {16, 8, 0}) {
    const int channel = BlendChannel(static_cast<int>(dst >> shift & 0xFF),
                                     static_cast<int>(text >> shift & 0xFF), level);
    result |= static_cast<std::uint32_t>(channel) << shift;
  }
  return result;
}

}  // namespace

// A glyph as GDI draws it: its advance, and its grey levels (0..16) in a
// box whose top-left lies (left, -top) from the pen on the baseline.
struct RenderedGlyph {
  int advance = 0;
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<unsigned char> levels;
};

struct FreeTypeGlyphs::Face {
  std::string file;
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int ppem = 0;
  // Glyphs are hinted and rendered once per size.
  struct Size {
    TextMetrics metrics;
    std::map<char16_t, RenderedGlyph> glyphs;
  };
  std::map<int, Size> sizes;

  ~Face() {
    if (face)
      FT_Done_Face(face);
    if (library)
      FT_Done_FreeType(library);
  }

  // Pixels per em for a font height, as GDI sizes TrueType faces: a
  // negative height is the em itself; a positive one the cell, which spans
  // the face's Windows ascent and descent.
  Size& SizeFor(int height) {
    int ppem = -height;
    if (height == 0)
      ppem = 16;
    if (height > 0) {
      const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
      const int cell = os2 ? os2->usWinAscent + os2->usWinDescent : 0;
      ppem = cell ? static_cast<int>(FT_MulDiv(face->units_per_EM, height, cell)) : height;
    }
    if (ppem != this->ppem) {
      FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem));
      this->ppem = ppem;
    }
    auto [size, added] = sizes.try_emplace(ppem);
    if (added)
      size->second.metrics = Metrics();
    return size->second;
  }

  TextMetrics Metrics() const {
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    FT_Long ascent = face->ascender, descent = -face->descender;
    if (os2 && os2->usWinAscent + os2->usWinDescent != 0) {
      ascent = os2->usWinAscent;
      descent = os2->usWinDescent;
    }
    const FT_Fixed scale = FT_MulDiv(ppem, 1 << 16, face->units_per_EM);
    return {static_cast<int>(FT_MulFix(ascent, scale)),
            static_cast<int>(FT_MulFix(descent, scale))};
  }

  const RenderedGlyph& GlyphFor(Size& size, char16_t unit) {
    auto [glyph, added] = size.glyphs.try_emplace(unit);
    if (added) {
      try {
        Render(unit, size.metrics, glyph->second);
      } catch (...) {
        size.glyphs.erase(glyph);  // not kept as an empty glyph
        throw;
      }
    }
    return glyph->second;
  }

  // Hints the glyph for grey rendering as GDI asks FreeType to, and renders
  // it into GDI's box with GDI's seventeen levels.
  void Render(char16_t unit, const TextMetrics& metrics, RenderedGlyph& out) {
    const FT_UInt index = FT_Get_Char_Index(face, unit);
    const FT_Int32 flags =
        FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH | FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP;
    if (FT_Load_Glyph(face, index, flags | FT_LOAD_PEDANTIC) != 0 &&
        FT_Load_Glyph(face, index, flags | FT_LOAD_NO_HINTING) != 0) {
      // A damaged face: text with a hole in it would go unnoticed.
      char code[16];
      std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(unit));
      throw std::runtime_error("FreeType cannot load the glyph of " + std::string(code) +
                               " from the font " + file);
    }
    FT_GlyphSlot glyph = face->glyph;
    const FT_Glyph_Metrics& m = glyph->metrics;
    out.advance = static_cast<int>(((m.horiAdvance + 63) & -64) >> 6);
    // Ink beyond the cells' ascent and descent is cut off.
    const FT_Pos top = std::min<FT_Pos>(m.horiBearingY, FT_Pos{metrics.ascent} * 64);
    const FT_Pos bottom =
        std::max<FT_Pos>(m.horiBearingY - m.height, -FT_Pos{metrics.descent} * 64);
    const FT_Pos left = m.horiBearingX & -64, right = (m.horiBearingX + m.width + 63) & -64;
    const FT_Pos boxTop = (top + 63) & -64, boxBottom = bottom & -64;
    out.left = static_cast<int>(left >> 6);
    out.top = static_cast<int>(boxTop >> 6);
    out.width = static_cast<int>((right - left) >> 6);
    out.height = static_cast<int>((boxTop - boxBottom) >> 6);
    if (out.width <= 0 || out.height <= 0 || glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
      out.width = out.height = 0;
      return;
    }
    const int pitch = (out.width + 3) / 4 * 4;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(pitch) *
                                        static_cast<std::size_t>(out.height));
    FT_Bitmap bitmap{};
    bitmap.width = static_cast<unsigned>(out.width);
    bitmap.rows = static_cast<unsigned>(out.height);
    bitmap.pitch = pitch;
    bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
    bitmap.num_grays = 256;
    bitmap.buffer = coverage.data();
    FT_Outline_Translate(&glyph->outline, -left, -boxBottom);
    FT_Outline_Get_Bitmap(library, &glyph->outline, &bitmap);
    out.levels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int row = 0; row < out.height; ++row) {
      for (int column = 0; column < out.width; ++column) {
        // 256 coverage values fold into seventeen grey levels.
        out.levels[static_cast<std::size_t>(row * out.width + column)] = static_cast<unsigned char>(
            coverage[static_cast<std::size_t>(row * pitch + column)] * 17 / 256);
      }
    }
  }
};

FreeTypeGlyphs::FreeTypeGlyphs(const std::string& fontFile, int index)
    : face_(std::make_unique<Face>()) {
  face_->file = fontFile;
  if (FT_Init_FreeType(&face_->library) != 0)
    throw std::runtime_error("FreeType cannot start");
  Opened(FT_New_Face(face_->library, fontFile.c_str(), index, &face_->face));
}

FreeTypeGlyphs::FreeTypeGlyphs(std::string_view fontBytes, const std::string& name)
    : face_(std::make_unique<Face>()) {
  face_->file = name;
  if (FT_Init_FreeType(&face_->library) != 0)
    throw std::runtime_error("FreeType cannot start");
  Opened(FT_New_Memory_Face(face_->library, reinterpret_cast<const FT_Byte*>(fontBytes.data()),
                            static_cast<FT_Long>(fontBytes.size()), 0, &face_->face));
}

void FreeTypeGlyphs::Opened(int error) {
  const std::string& file = face_->file;
  if (error == FT_Err_Cannot_Open_Resource)
    throw std::runtime_error("the font file " + file + " cannot be read");
  if (error != 0)
    throw std::runtime_error("the font file " + file +
                             " is damaged, or not a font FreeType can read");
  FT_Select_Charmap(face_->face, FT_ENCODING_UNICODE);
}

FreeTypeGlyphs::~FreeTypeGlyphs() = default;

int FreeTypeGlyphs::Draw(PixelBuffer& target, const TFont& font, std::uint32_t textColour,
                         std::uint32_t cellColour, int x, int y, std::string_view utf8) {
  Face::Size& size = face_->SizeFor(font.Height);
  const std::u16string text = Utf8ToUtf16(utf8);
  int width = 0;
  for (char16_t unit : text)
    width += face_->GlyphFor(size, unit).advance;
  target.FillRect(x, y, std::int64_t{x} + width, std::int64_t{y} + size.metrics.Height(),
                  cellColour);

  const int baseline = y + size.metrics.ascent;
  int penX = x;
  for (char16_t unit : text) {
    const RenderedGlyph& glyph = face_->GlyphFor(size, unit);
    for (int row = 0; row < glyph.height; ++row) {
      for (int column = 0; column < glyph.width; ++column) {
        // The faintest two levels leave the cell as it is.
        const int level = glyph.levels[static_cast<std::size_t>(row * glyph.width + column)];
        const int px = penX + glyph.left + column, py = baseline - glyph.top + row;
        if (level <= 1 || !target.Contains(px, py))
          continue;
        target.Set(px, py, level >= 16 ? textColour : Blend(target.At(px, py), textColour, level));
      }
    }
    penX += glyph.advance;
  }
  return width;
}

}  // namespace winkit
