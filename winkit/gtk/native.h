// The GTK widgets behind the class layer's objects, for code (tests) that
// must reach the platform itself.
#pragma once

#include <gtk/gtk.h>

#include "winkit/button.h"
#include "winkit/form.h"
#include "winkit/gtk/form_window.h"

namespace winkit::gtk {

inline GtkWidget* WidgetOf(const TForm& form) {
  return static_cast<FormWindow&>(form.Peer()).Handle();
}

inline GtkWidget* WidgetOf(const TButton& button) {
  return button.Peer() ? static_cast<ButtonWidget*>(button.Peer())->Handle() : nullptr;
}

}  // namespace winkit::gtk
