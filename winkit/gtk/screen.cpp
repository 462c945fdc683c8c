/*
 * Rounds the default screen's resolution to whole pixels per inch, or gives the design density
 * when none is known.
 */
#include "winkit/gtk/screen.h"

#include <gtk/gtk.h>

#include <cmath>

#include "winkit/graphics.h"

namespace winkit::gtk {

int ScreenPixelsPerInch() {
  GdkScreen* screen = gdk_screen_get_default();
  const double resolution = screen ? gdk_screen_get_resolution(screen) : -1;
  return resolution > 0 ? static_cast<int>(std::lround(resolution)) : kDesignPixelsPerInch;
}

}  // namespace winkit::gtk
