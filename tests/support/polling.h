// Waiting for another process to get somewhere: a bounded poll, never a
// fixed sleep, so a slow machine only makes the tests slower.
#pragma once

#include <chrono>
#include <functional>

#include "winkit/win32/win32_api.h"

namespace wintest {

// Long enough for a cold Wine start on a busy machine.
inline constexpr std::chrono::milliseconds kPatience{10000};

// Polls `done` until it returns true or `timeout` has passed; returns its
// last answer.
inline bool WaitUntil(const std::function<bool()>& done,
                      std::chrono::milliseconds timeout = kPatience) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!done()) {
    if (std::chrono::steady_clock::now() >= deadline)
      return done();
    ::Sleep(20);
  }
  return true;
}

}  // namespace wintest
