// The program's start-up, the same on every platform: initialise the
// application, create the main window, run the loop until the window closes.
#pragma once

#include "ui/main2.h"

namespace penplot {

inline void StartUp() {
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->Run();
}

}  // namespace penplot
