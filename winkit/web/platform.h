// The browser as the class layer's platform, for the program's entry.
#pragma once

#include "winkit/peer.h"
#include "winkit/soft_canvas.h"

namespace winkit::web {

// The glyphs pictures draw their text with: the face compiled into the module.
GlyphRenderer TextGlyphs();

Platform& ThePlatform();

}  // namespace winkit::web
