#include "winkit/gtk/glyphs.h"

#include <cstdio>

#include "winkit/gtk/application.h"
#include "winkit/text_face.h"

namespace winkit::gtk {

GlyphRenderer PlatformGlyphs() {
  // The face GDI under Wine draws the canvas's font with, looked up once at
  // the first text any canvas draws.
  static const GlyphRenderer renderer = MakeTextFaceRenderer([](const TextFace& face) {
    // The text is drawn, but not as on Windows: said once, where it can be.
    const char* program = Application ? Application->Title.c_str() : g_get_prgname();
    std::fprintf(stderr, "%s: %s was not found; text is drawn in %s instead (%s)\n",
                 program ? program : "penplot", kTextFamily, face.family.c_str(),
                 face.file.c_str());
  });
  return renderer;
}

}  // namespace winkit::gtk
