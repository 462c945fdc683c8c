// Small pieces every part of the benchmark shares: the clock, the median,
// failure, and paths handed over from the Linux side.
#pragma once

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "winkit/win32/win32_api.h"

namespace bench {

// A measurement that cannot be trusted; the driver stops and says why.
class BrokenMeasurement : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline double NowSeconds() {
  static const double frequency = [] {
    LARGE_INTEGER f{};
    ::QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER now{};
  ::QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / frequency;
}

inline double Median(std::vector<double> values) {
  if (values.empty())
    throw BrokenMeasurement("median of no values");
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Wine shows the Linux root as drive Z:, so /a/b becomes Z:\a\b.
inline std::wstring WindowsPath(const std::wstring& path) {
  std::wstring result = path;
  std::replace(result.begin(), result.end(), L'/', L'\\');
  if (!path.empty() && path[0] == L'/')
    result = L"Z:" + result;
  return result;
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

// A line on stderr, so a long run shows where it is.
inline void Progress(const std::string& text) {
  std::fprintf(stderr, "penplot_bench: %s\n", text.c_str());
  std::fflush(stderr);
}

// Hands the thread's queued messages to their windows, as a message loop would.
inline void PumpMessages() {
  MSG message{};
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT)
      continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

}  // namespace bench
