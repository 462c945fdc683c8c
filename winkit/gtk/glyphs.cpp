#include <cstdio>

#include "winkit/app_title.h"
#include "winkit/gtk/platform.h"
#include "winkit/text_face.h"

namespace winkit::gtk {

GlyphRenderer TextGlyphs() {
  // The face GDI under Wine draws the canvas's font with, looked up once at
  // the first text any canvas draws.
  static const GlyphRenderer renderer = MakeTextFaceRenderer([](const TextFace& face) {
    // The text is drawn, but not as on Windows: said once, where it can be.
    const std::string program = TitleFromProgramPath(ProgramPath());
    std::fprintf(stderr, "%s: %s was not found; text is drawn in %s instead (%s)\n",
                 program.c_str(), kTextFamily, face.family.c_str(), face.file.c_str());
  });
  return renderer;
}

}  // namespace winkit::gtk
