// The density the GTK backend composes at. GDK gives two numbers: Xft.dpi
// (the screen's resolution, which a desktop at a GDK scale above 1 gives
// already divided by that scale) and the GDK scale, by which each logical
// pixel is drawn as scale × scale device pixels. The class layer lays the
// form out and draws its pictures in device pixels at their product; GTK's
// widgets are placed in logical pixels.
#pragma once

#include <gtk/gtk.h>

#include "winkit/peer.h"

namespace winkit::gtk {

struct ScreenDensity {
  int resolution = 96;  // Xft.dpi, 96 when none is set
  int scale = 1;        // the GDK scale
  int PixelsPerInch() const { return resolution * scale; }
};

// The density `widget` is shown at; nullptr: the default screen's first
// monitor's.
ScreenDensity CurrentDensity(GtkWidget* widget = nullptr);

// Device-pixel bounds in logical pixels: the least logical rectangle that
// covers them.
Bounds ToLogical(const Bounds& device, int scale);

}  // namespace winkit::gtk
