// A GoogleTest assertion on pictures read from the screen: the shared suite's,
// equal or how they differ, with both kept as files for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/suite/same_picture.h"
#include "tests/support/screen_pixels.h"

namespace wintest {

// The screen's pixels as the shared suite holds pictures.
inline suite::Pixels AsSuitePixels(const Pixels& pixels) {
  suite::Pixels copy(pixels.Width(), pixels.Height());
  for (int y = 0; y < pixels.Height(); ++y) {
    for (int x = 0; x < pixels.Width(); ++x)
      copy.Set(x, y, pixels.At(x, y));
  }
  return copy;
}

inline ::testing::AssertionResult SamePicture(const Pixels& expected, const Pixels& shown,
                                              const std::wstring& name) {
  std::string file;
  for (wchar_t c : name)
    file += c < 0x80 ? static_cast<char>(c) : '_';
  return suite::SamePicture(AsSuitePixels(expected), AsSuitePixels(shown), file);
}

}  // namespace wintest
