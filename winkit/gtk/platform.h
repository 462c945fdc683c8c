// The GTK backend's platform: the loop, error boxes, the screen and the
// program's resources, for the class layer's core.
#pragma once

#include <string>

#include "winkit/peer.h"

namespace winkit::gtk {

// The program file's path, as its bytes.
std::string ProgramPath();

// The density text and layout are scaled to: Xft.dpi as GDK reports it
// (already divided by the GDK scale), 96 when none is set.
int ScreenPixelsPerInch();

}  // namespace winkit::gtk
