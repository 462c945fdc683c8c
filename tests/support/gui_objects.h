// How many GDI and USER objects this process holds. Windows answers with
// GetGuiResources; Wine answers 0 there, so under Wine the objects are found
// by probing every handle value the process's handle tables can hold.
#pragma once

#include <functional>

namespace wintest {

struct GuiObjects {
  int gdi = 0;
  int user = 0;

  bool operator==(const GuiObjects&) const = default;
};

GuiObjects CountGuiObjects();

struct ObjectsOverPresses {
  GuiObjects afterOne, afterMany;
};
// Counts after the first call of `press` and again after `presses` calls in
// all, handling this thread's messages after each, so the repaint a press
// asks for is part of it.
ObjectsOverPresses CountObjectsOverPresses(const std::function<void()>& press, int presses);
// How CountGuiObjects counts on this system, for the table's notes.
const char* GuiObjectCountMethod();

// Creates 10 pens, then 10 menus and 10 windows, and checks that the counts
// move by exactly that much and come back when they are freed; throws
// std::runtime_error when they do not.
void CheckGuiObjectCountsMove();

}  // namespace wintest
