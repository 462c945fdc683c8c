// Waiting for another process to get somewhere: a bounded poll, never a
// fixed sleep, so a slow machine only makes the tests slower. The same wait
// as the behaviour suite's.
#pragma once

#include "tests/suite/pixels.h"

namespace wintest {

using suite::kPatience;
using suite::kTreePatience;
using suite::WaitUntil;

}  // namespace wintest
