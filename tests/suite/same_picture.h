// A GoogleTest assertion on pictures: equal, or how they differ, with both
// kept as files for a person to look at.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/suite/pixels.h"

namespace suite {

inline ::testing::AssertionResult SamePicture(const Pixels& expected, const Pixels& shown,
                                              const std::string& name) {
  const std::string difference = Difference(expected, shown);
  if (difference.empty())
    return ::testing::AssertionSuccess();
  const std::string saved = SavePicture(shown, name);
  SavePicture(expected, name + "-expected");
  return ::testing::AssertionFailure() << difference << "; the screen is saved as " << saved;
}

}  // namespace suite
