// The desktop scheme's colours as the GTK theme paints them, as GetSysColor
// answers them from the scheme on Windows: a form's face is the theme's window
// background, under a light, dark or high-contrast theme alike.
#pragma once

#include <gtk/gtk.h>

#include <cstdint>

#include "winkit/color.h"

namespace winkit::gtk {

// `color` as a 0x00RRGGBB pixel; scheme colours the theme names are taken from
// `widget`'s theme, others resolve as everywhere else.
std::uint32_t ThemePixel(GtkWidget* widget, TColor color);

}  // namespace winkit::gtk
