#include "winkit/gtk/glyphs.h"

#include <cairo.h>

#include <string>

namespace winkit::gtk {
namespace {

// Text through cairo and fontconfig: the cells are the font's full height,
// glyphs are drawn without smoothing, as GDI draws bitmap faces.
int DrawText(PixelBuffer& target, const TFont& font, std::uint32_t textColour,
             std::uint32_t cellColour, int x, int y, std::string_view utf8) {
  const std::string text(utf8);
  cairo_surface_t* measure = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1, 1);
  cairo_t* cr = cairo_create(measure);
  const auto setFont = [&](cairo_t* context) {
    cairo_select_font_face(context, font.Name.c_str(),
                           font.Italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           font.Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context, font.Height < 0 ? -font.Height : font.Height);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_set_font_options(context, options);
    cairo_font_options_destroy(options);
  };
  setFont(cr);
  cairo_font_extents_t fontExtents{};
  cairo_font_extents(cr, &fontExtents);
  cairo_text_extents_t extents{};
  cairo_text_extents(cr, text.c_str(), &extents);
  cairo_destroy(cr);
  cairo_surface_destroy(measure);

  const int width = static_cast<int>(extents.x_advance + 0.5);
  const int height = static_cast<int>(fontExtents.ascent + fontExtents.descent + 0.5);
  if (width <= 0 || height <= 0)
    return 0;
  cairo_surface_t* cells = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cr = cairo_create(cells);
  const auto source = [cr](std::uint32_t pixel) {
    cairo_set_source_rgb(cr, (pixel >> 16 & 0xFF) / 255.0, (pixel >> 8 & 0xFF) / 255.0,
                         (pixel & 0xFF) / 255.0);
  };
  source(cellColour);
  cairo_paint(cr);
  setFont(cr);
  source(textColour);
  cairo_move_to(cr, 0, fontExtents.ascent);
  cairo_show_text(cr, text.c_str());
  cairo_destroy(cr);
  cairo_surface_flush(cells);
  const unsigned char* data = cairo_image_surface_get_data(cells);
  const int stride = cairo_image_surface_get_stride(cells);
  for (int row = 0; row < height; ++row) {
    const auto* line = reinterpret_cast<const std::uint32_t*>(data + row * stride);
    for (int column = 0; column < width; ++column) {
      if (target.Contains(x + column, y + row))
        target.Set(x + column, y + row, line[column] & 0xFFFFFF);
    }
  }
  cairo_surface_destroy(cells);
  return width;
}

}  // namespace

GlyphRenderer PlatformGlyphs() {
  return DrawText;
}

}  // namespace winkit::gtk
