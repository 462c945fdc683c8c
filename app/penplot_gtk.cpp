// The program's entry on Linux, over GTK; penplot.cpp is the same on
// Windows, penplot_web.cpp in the browser.
#include "app/start_up.h"
#include "winkit/gtk/platform.h"

int main() {
  return winkit::StartProgram(winkit::gtk::ThePlatform(PENPLOT_APP_ID), penplot::StartUp);
}
