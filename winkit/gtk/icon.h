// The application icon, drawn as text in the program (see app/penplot_icon.txt).
#pragma once

#include <gtk/gtk.h>

#include <string_view>

namespace winkit::gtk {

// The icon stored under `name` as a new 32 × 32 picture, or nullptr when the
// program has none.
GdkPixbuf* LoadIcon(std::string_view name);

}  // namespace winkit::gtk
