/*
 * Reads the resolution and scale a widget is shown at, and converts device-pixel bounds to the
 * logical ones GTK places widgets by.
 */
#include "winkit/gtk/screen_density.h"

#include <cmath>

#include "winkit/graphics.h"

namespace winkit::gtk {
namespace {

// Rounds towards minus infinity, where plain division rounds towards zero: -3 by 2 gives -2, not
// -1. The divisor must be positive.
int FloorDiv(int value, int divisor) {
  return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

}  // namespace

ScreenDensity CurrentDensity(GtkWidget* widget) {
  ScreenDensity density;
  GdkScreen* screen = widget ? gtk_widget_get_screen(widget) : gdk_screen_get_default();
  const double resolution = screen ? gdk_screen_get_resolution(screen) : -1;
  density.resolution =
      resolution > 0 ? static_cast<int>(std::lround(resolution)) : kDesignPixelsPerInch;
  if (widget) {
    density.scale = gtk_widget_get_scale_factor(widget);
  } else if (GdkDisplay* display = gdk_display_get_default()) {
    if (GdkMonitor* monitor = gdk_display_get_monitor(display, 0))
      density.scale = gdk_monitor_get_scale_factor(monitor);
  }
  if (density.scale < 1)
    density.scale = 1;
  return density;
}

// Negating before and after FloorDiv rounds the far edges up: left 3 and width 4 at scale 2 become
// left 1 and right 4, so width 3.
Bounds ToLogical(const Bounds& device, int scale) {
  const int left = FloorDiv(device.left, scale), top = FloorDiv(device.top, scale);
  const int right = -FloorDiv(-(device.left + device.width), scale);
  const int bottom = -FloorDiv(-(device.top + device.height), scale);
  return {left, top, right - left, bottom - top};
}

}  // namespace winkit::gtk
