// The glyph renderer the canvas draws text with on this platform.
#pragma once

#include "winkit/soft_canvas.h"

namespace winkit::gtk {

GlyphRenderer PlatformGlyphs();

}  // namespace winkit::gtk
