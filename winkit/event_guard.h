// What happens to an exception that escapes an event handler, the same on
// every platform: a std::exception is put before the user and the program
// goes on; anything else ends the program at once. Backends run every
// handler of theirs through GuardEvent.
#pragma once

#include <exception>

namespace winkit {

// The application's error box, or, with no application, the end of the
// program.
void ReportError(const std::exception& error) noexcept;

// Ends the program at once: for what must never happen and cannot be
// reported and carried on from.
[[noreturn]] void FailFast(const char* what) noexcept;

// What ends the program when a handler throws what is no std::exception.
inline constexpr char kUnknownException[] = "an exception of unknown type in an event handler";

// Runs an event handler.
template <typename Handler>
void GuardEvent(Handler&& handler) noexcept {
  try {
    handler();
  } catch (const std::exception& error) {
    ReportError(error);
  } catch (...) {
    FailFast(kUnknownException);
  }
}

}  // namespace winkit
