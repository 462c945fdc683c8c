#include "winkit/gtk/announcer.h"

#include <string>

namespace winkit::gtk {

namespace {

// Above and left of the window's client area, wherever it is scrolled to.
constexpr int kOutside = -4;

}  // namespace

void Announcer::Announce(const AccessibleText& text) {
  if (!gtk_widget_get_mapped(beside_))
    return;
  if (!widget_) {
    widget_ = gtk_drawing_area_new();
    gtk_widget_set_has_window(widget_, FALSE);
    // Shown only to announce, never with its layout.
    gtk_widget_set_no_show_all(widget_, TRUE);
    atk_object_set_role(gtk_widget_get_accessible(widget_), ATK_ROLE_NOTIFICATION);
    gtk_layout_put(GTK_LAYOUT(gtk_widget_get_parent(beside_)), widget_, kOutside, kOutside);
  }
  AtkObject* accessible = gtk_widget_get_accessible(widget_);
  atk_object_set_name(accessible, std::string(text.name).c_str());
  atk_object_set_description(accessible, std::string(text.description).c_str());
  // Showing again is what is announced: its state "showing" turns on as GTK
  // maps it, at once when its window is on the screen.
  gtk_widget_hide(widget_);
  gtk_widget_show(widget_);
}

}  // namespace winkit::gtk
