// Presses buttons the way assistive technology does: through the button's
// accessible action "click" on the session's accessibility bus, which needs
// no seat, keyboard or pointer from the windowing system.
#pragma once

#include <sys/types.h>

#include <string>

namespace wltest {

// Clicks the push button named `name` in the windows of process `pid`, once
// the process shows one; false when none came or its action failed.
bool ClickAccessibleButton(pid_t pid, const std::string& name);

}  // namespace wltest
