// The GTK platform: the loop, error boxes, the screen and the program's
// resources, for the class layer's core.
#pragma once

#include <gtk/gtk.h>

#include <string>

#include "winkit/peer.h"
#include "winkit/soft_canvas.h"

namespace winkit::gtk {

// The program file's path, as its bytes.
std::string ProgramPath();

// The density text, layout and pictures are composed at, in device pixels:
// Xft.dpi times the GDK scale (see screen_density.h).
int ScreenPixelsPerInch();

// The program's GtkApplication while its application object lives, which
// its windows join; nullptr before.
GtkApplication* RunningApplication();

// The glyphs pictures draw their text with, looked up at the first text.
GlyphRenderer TextGlyphs();

// The platform itself, for the program's entry, which gives it the id the
// desktop knows the program by (its desktop file, icons, WM_CLASS); a
// program given none has no id.
Platform& ThePlatform(const char* applicationId = nullptr);

}  // namespace winkit::gtk
