// What backends without the designing system's frames and fonts take from a
// definition: the client size, the text height at other densities, and the
// definition text compiled into the program by name.
#include "winkit/form_metrics.h"

#include <gtest/gtest.h>

#include "winkit/embedded_resources.h"

namespace {

const winkit::EmbeddedResource kSample("TSAMPLE", "form F: TF\n");

winkit::FormModel MainWindow() {
  winkit::FormModel form;
  form.width = 550;
  form.height = 377;
  form.font.height = -11;
  form.textHeight = 13;
  return form;
}

TEST(FormMetrics, DesignedClientSizeIsTheOuterSizeLessTheDesignedFrame) {
  EXPECT_EQ(winkit::DesignedClientSize(MainWindow()), (winkit::Size{542, 350}));
}

TEST(FormMetrics, TextHeightScalesLikeTheFont) {
  // The font's character height at 96, 120, 144 and 192 pixels per inch.
  for (auto [fontHeight, textHeight] : {std::pair{-11, 13}, {-14, 17}, {-17, 20}, {-22, 26}}) {
    EXPECT_EQ(winkit::ProportionalTextHeight(MainWindow(), fontHeight), textHeight) << fontHeight;
  }
}

TEST(EmbeddedResources, FoundByTheirNameOnly) {
  EXPECT_EQ(winkit::FindEmbeddedResource("TSAMPLE"), "form F: TF\n");
  EXPECT_EQ(winkit::FindEmbeddedResource("TSAMPL"), std::nullopt);
  EXPECT_EQ(winkit::FindEmbeddedResource("TSAMPLE2"), std::nullopt);
}

}  // namespace
