// What differs between the platforms for the press timer: starting the
// window system, showing the main window and handling pending messages.
#pragma once

#include "ui/main2.h"

namespace bench {

bool StartWindowSystem();
// Shows the main window as the program does and waits until it is drawn.
void ShowMainWindow(TApplication& application, TForm1& form);
// Hands every pending message to its window, as the program's loop would.
void HandleMessages();

}  // namespace bench
