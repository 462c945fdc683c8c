// What the GTK backend asks of the screen.
#pragma once

namespace winkit::gtk {

// The density text and layout are scaled to: Xft.dpi as GDK reports it
// (already divided by the GDK scale), 96 when none is set.
int ScreenPixelsPerInch();

}  // namespace winkit::gtk
