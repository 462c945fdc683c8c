// The Windows platform, for the program's entry.
#pragma once

#include "winkit/peer.h"
#include "winkit/win32/win32_api.h"

namespace winkit::win32 {

Platform& ThePlatform();

}  // namespace winkit::win32
