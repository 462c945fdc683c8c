// The program's entry on Linux; wWinMain in penplot.cpp is the same on Windows.
#include "app/start_up.h"

int main() {
  return winkit::StartProgram(penplot::StartUp);
}
