// A GoogleTest assertion on pictures: equal, or how they differ with both
// kept as files for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/support/screen_pixels.h"

namespace wintest {

inline ::testing::AssertionResult SamePicture(const Pixels& expected, const Pixels& shown,
                                              const std::wstring& name) {
  const std::string difference = Difference(expected, shown);
  if (difference.empty())
    return ::testing::AssertionSuccess();
  const std::wstring saved = SaveBitmapFile(shown, name);
  SaveBitmapFile(expected, name + L"-expected");
  return ::testing::AssertionFailure()
         << difference << "; the screen is saved as " << ::testing::PrintToString(saved);
}

}  // namespace wintest
