// The program's entry in the browser: the start-up runs, and the page keeps
// the program once main has returned.
#include "app/start_up.h"
#include "winkit/web/platform.h"

int main() {
  return winkit::StartProgram(winkit::web::ThePlatform(), penplot::StartUp);
}
