#include "winkit/fail_on_stderr.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace winkit {

void FailOnStderr(const char* program, const char* what) noexcept {
  // Parts written one by one: no formatting code is pulled in for this.
  for (const char* part : {program ? program : "", program ? ": " : "", what, "\n"})
    std::fputs(part, stderr);
  std::abort();
}

}  // namespace winkit
