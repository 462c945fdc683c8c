// A plain terminate handler in place of libstdc++'s verbose one, which would
// bring the whole C++ name demangler into a GUI program that has no console
// to print a demangled name on.
#include <cstdlib>

namespace __gnu_cxx {
void __verbose_terminate_handler() {
  std::abort();
}
}  // namespace __gnu_cxx
