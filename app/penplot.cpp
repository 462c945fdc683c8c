// The program's entry on Windows: initialise the application, create the
// main window, run the message loop until the window closes.
#include "app/start_up.h"
#include "winkit/win32/platform.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return winkit::StartProgram(winkit::win32::ThePlatform(), penplot::StartUp);
}
