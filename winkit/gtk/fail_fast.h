// Ending the program at once, for what must never happen and cannot be
// reported and carried on from.
#pragma once

namespace winkit::gtk {

// Says what went wrong on standard error, under the program's name, and
// aborts.
[[noreturn]] void FailFast(const char* what) noexcept;

}  // namespace winkit::gtk
