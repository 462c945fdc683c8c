// How a program ends at once where the platform has no box of its own to
// say why: the reason on standard error, then abort.
#pragma once

namespace winkit {

// Writes "program: what" (just "what" with no program) to standard error
// and aborts. Allocates nothing: it may be the answer to memory
// running out.
[[noreturn]] void FailOnStderr(const char* program, const char* what) noexcept;

}  // namespace winkit
