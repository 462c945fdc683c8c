#include "winkit/gtk/glyphs.h"

#include "winkit/freetype_glyphs.h"

namespace winkit::gtk {

GlyphRenderer PlatformGlyphs() {
  // The face GDI under Wine draws the canvas's font with, opened once.
  static const GlyphRenderer renderer = [] {
    const std::string file = DefaultTextFontFile();
    return file.empty() ? GlyphRenderer() : MakeFreeTypeGlyphRenderer(file);
  }();
  return renderer;
}

}  // namespace winkit::gtk
