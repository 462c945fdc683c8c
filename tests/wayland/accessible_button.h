// Presses buttons the way assistive technology does: through the button's
// accessible action "click" on the session's accessibility bus, which needs
// no seat, keyboard or pointer from the windowing system.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace wltest {

// Points this process, and every program it starts after, at the
// accessibility bus of its own D-Bus session, by AT_SPI_BUS_ADDRESS. A client
// with an X display would otherwise take the bus named on the display's root
// window, which another session on the same display may have put there.
// Returns what went wrong, or nothing.
std::optional<std::string> UseTheSessionsAccessibilityBus();

// Clicks the push button named `name` in the windows of process `pid`, once
// the process shows one; false when none came or its action failed.
bool ClickAccessibleButton(pid_t pid, const std::string& name);

}  // namespace wltest
