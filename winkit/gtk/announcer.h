// Tells screen readers of a change that happens away from the focus, as
// desktop notifications do: an object of role notification that shows with
// the words of each change. Orca speaks a notification as it shows (its
// role, name and description) and keeps it in its list of notifications; a
// changed name of an object without the focus it does not speak at all.
// The object stays shown until the next change (readers drop a "showing"
// whose opposite follows before they get to it), just outside the window,
// where reviewing the window's contents does not come upon it.
#pragma once

#include <gtk/gtk.h>

#include "winkit/accessible_text.h"

namespace winkit::gtk {

class Announcer {
 public:
  // Its object sits, drawing nothing, in the layout that holds `beside`,
  // made there at the first announcement.
  explicit Announcer(GtkWidget* beside) : beside_(beside) {}
  Announcer(const Announcer&) = delete;
  Announcer& operator=(const Announcer&) = delete;

  // Says `text` when `beside` is on the screen; words given before it shows
  // are what the window starts with, not news.
  void Announce(const AccessibleText& text);

 private:
  GtkWidget* beside_;
  GtkWidget* widget_ = nullptr;  // owned by the layout
};

}  // namespace winkit::gtk
