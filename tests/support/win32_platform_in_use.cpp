// In-process tests of the class layer draw and make windows on Windows
// itself: its platform is the one in use from the start.
#include "winkit/win32/platform.h"

namespace {

const bool kInUse = [] {
  winkit::UsePlatform(winkit::win32::ThePlatform());
  return true;
}();

}  // namespace
