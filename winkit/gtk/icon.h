// The application icon, drawn as text in the program (see app/penplot_icon.txt).
#pragma once

#include <gtk/gtk.h>

#include <string_view>

#include "winkit/gtk/gobject.h"

namespace winkit::gtk {

// The sides a window's icon is offered in: the drawn one and those window
// lists, docks and title bars most ask for.
inline constexpr int kIconSides[] = {16, 32, 48};

// The icon stored under `name` as new pictures of kIconSides' sides (those
// there was memory for); none when the program has none, or there was
// memory for none.
ObjectList LoadIcons(std::string_view name);

}  // namespace winkit::gtk
