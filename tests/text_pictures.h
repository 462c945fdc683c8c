// Pictures with text, drawn once through GDI under Wine (the Windows test
// soft_canvas_test writes them to a file) and once through the software
// canvas with FreeType glyphs (the native test freetype_glyphs_test), which
// compares the two pixel for pixel. Both draw through the same template, so
// only the canvas differs.
#pragma once

#include <cctype>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "plot/function_plot.h"
#include "winkit/canvas_ops.h"

// Where the Windows test leaves GDI's pictures for the native test.
inline const std::string kGdiPicturesFile = "gdi_text_pictures.txt";

// A fingerprint of a font's data (FNV-1a, 64 bits), to tell that GDI and
// FreeType read the same file.
inline std::uint64_t FontFingerprint(std::string_view data) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (unsigned char c : data)
    hash = (hash ^ c) * 0x100000001b3u;
  return hash;
}

inline constexpr TColor kMarker = 0xFF00FF;  // shows where text put anything

struct TextPicture {
  const char* name;
  int width, height;
  // A line of text on a marker background...
  int fontHeight;  // TFont::Height
  TColor text, cells;
  const char* utf8;
  // ... or the whole plot at a density (fontHeight unused).
  int plotPixelsPerInch = 0;
};

inline void PrintTo(const TextPicture& picture, std::ostream* out) {
  *out << picture.name;
}

// The picture's name as a test's: letters and digits, '_' for the rest.
inline std::string TestNameOf(const TextPicture& picture) {
  std::string name;
  for (const char* c = picture.name; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

inline const std::vector<TextPicture>& TextPictures() {
  static const std::vector<TextPicture> pictures = {
      {"caption 96 ppi", 260, 44, -24, clBlack, clWhite, plot::kCaption},
      {"caption 120 ppi", 320, 52, -30, clBlack, clWhite, plot::kCaption},
      {"caption 144 ppi", 380, 60, -36, clBlack, clWhite, plot::kCaption},
      {"caption 192 ppi", 500, 76, -48, clBlack, clWhite, plot::kCaption},
      {"cell height 28", 260, 44, 28, clBlack, clWhite, plot::kCaption},
      {"blue on yellow", 260, 44, -24, clBlue, static_cast<TColor>(0x00FFFF), plot::kCaption},
      {"grey on pale grey", 260, 44, -24, static_cast<TColor>(0x808080),
       static_cast<TColor>(0xC8D0D4), plot::kCaption},
      {"letters and digits", 700, 44, -24, clBlack, clWhite,
       "AaBbGgJjQqWwYy 0123456789 {}[]|@&%?!"},
      {"plot 536 × 297", 536, 297, 0, clBlack, clWhite, "", 96},
      {"plot 101 × 77", 101, 77, 0, clBlack, clWhite, "", 96},
      {"plot 670 × 371 at 120 ppi", 670, 371, 0, clBlack, clWhite, "", 120},
      {"plot 1072 × 594 at 192 ppi", 1072, 594, 0, clBlack, clWhite, "", 192},
  };
  return pictures;
}

// Draws a picture on a canvas of its size, white at first. Canvas: TCanvas
// or support::SoftCanvas, whose pens, brushes and fonts have the same names.
template <typename Canvas>
void DrawTextPicture(Canvas& canvas, const TextPicture& picture) {
  if (picture.plotPixelsPerInch) {
    canvas.Font.PixelsPerInch = picture.plotPixelsPerInch;
    canvas.Font.Color = clBlack;  // the picture's caption is black on every desktop
    plot::DrawFunctionPlot(canvas, picture.width, picture.height);
    return;
  }
  canvas.Brush.Color = kMarker;
  canvas.FillRect(0, 0, picture.width, picture.height);
  canvas.Brush.Color = picture.cells;
  canvas.Font.Color = picture.text;
  canvas.Font.Height = picture.fontHeight;
  canvas.TextOut(9, 7, picture.utf8);
}
