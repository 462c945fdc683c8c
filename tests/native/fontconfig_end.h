// For tests that look faces up: fontconfig keeps what it read until FcFini,
// so the process lets it go after its tests, before the sanitizers' leak
// check would count it as lost.
#pragma once

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

namespace nativetest {

class FontconfigEnd : public ::testing::Environment {
 public:
  void TearDown() override { FcFini(); }
};

inline ::testing::Environment* const kFontconfigEnd =
    ::testing::AddGlobalTestEnvironment(new FontconfigEnd);

}  // namespace nativetest
