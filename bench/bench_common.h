// Small pieces every part of the benchmark shares: the clock, failure, text
// for the table and the progress lines.
#pragma once

#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "winkit/win32/win32_api.h"

namespace bench {

// A measurement that cannot be trusted; the driver stops and says why.
class BrokenMeasurement : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

using Clock = std::chrono::steady_clock;

inline double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

inline std::string Narrow(const std::wstring& wide) {
  const int size = static_cast<int>(wide.size());
  const int length =
      ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
  std::string text(length > 0 ? length : 0, '\0');
  if (length > 0) {
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data(), length, nullptr, nullptr);
  }
  return text;
}

// A line on stderr, so a long run shows where it is and how long it took.
inline void Progress(const std::string& text) {
  static const Clock::time_point began = Clock::now();
  std::fprintf(stderr, "penplot_bench: %5.1f s: %s\n", SecondsBetween(began, Clock::now()),
               text.c_str());
  std::fflush(stderr);
}

}  // namespace bench
