// The program's entry: initialise the application, create the main window,
// run the message loop until the window closes.
#include "ui/main2.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  return winkit::StartProgram([] {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->Run();
  });
}
