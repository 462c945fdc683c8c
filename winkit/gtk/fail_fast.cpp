/*
 * Names the program as best it can before aborting.
 */
#include "winkit/gtk/fail_fast.h"

#include <glib.h>

#include <cstdio>
#include <cstdlib>

#include "winkit/gtk/application.h"

namespace winkit::gtk {

void FailFast(const char* what) noexcept {
  // Without an Application, GLib's program name serves; that may be null too.
  const char* program = Application ? Application->Title.c_str() : g_get_prgname();
  std::fprintf(stderr, "%s: %s\n", program ? program : "penplot", what);
  std::abort();
}

}  // namespace winkit::gtk
