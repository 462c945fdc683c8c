// Failures of Windows calls, raised as exceptions whose text says what failed.
#pragma once

#include <stdexcept>
#include <string>

namespace winkit {

class Win32Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Raises Win32Error for the named call, adding the system's reason when the
// call left one in GetLastError.
[[noreturn]] void ThrowLastError(const char* call);

// Ends the program at once with a message naming what went wrong: for what
// must never happen and cannot be reported and carried on from.
[[noreturn]] void EndProgramNow(const char* what) noexcept;

}  // namespace winkit
