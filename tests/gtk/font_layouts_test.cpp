// The program's caption wherever the system keeps its font. Each run is in a
// mount namespace of its own (tests/gtk/with_fonts.sh under unshare), where
// the system's fonts are hidden and one face is offered in another
// distribution's folder, in a folder only a fontconfig file names, damaged,
// or not at all. Never a silently missing caption: it is drawn, in DejaVu
// Sans or said on standard error to be in a stand-in, or an error box says
// why not while the axes and the curve stay.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "tests/gtk/penplot_window.h"
#include "tests/suite/soft_plot.h"
#include "tests/support/freetype_faces.h"
#include "tests/support/soft_canvas.h"

namespace gtktest {
namespace {

// Where fonts-dejavu-core puts the faces on the Debian machines the tests run on.
const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/";

// The plot with its caption drawn in the face of `fontFile`.
Pixels PlotInFace(const std::string& fontFile) {
  support::SoftCanvas canvas(kPictureWidth, kPictureHeight);
  winkit::PixelBuffer& picture = canvas.Pixels();
  canvas.Font.Color = clBlack;  // a picture's own palette
  canvas.Glyphs = support::FreeTypeRenderer(fontFile);
  plot::DrawFunctionPlot(canvas, kPictureWidth, kPictureHeight);
  return suite::FromBuffer(picture);
}

int Occurrences(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = 0; (at = text.find(part, at)) != std::string::npos; at += part.size())
    ++count;
  return count;
}

enum class Caption { InDejaVuSans, InStandIn, Reported };

struct Layout {
  const char* name;  // with_fonts.sh's LAYOUT
  const char* face;  // the file offered, from kDejaVu
  Caption caption;
};

class FontLayouts : public PenplotWindow, public ::testing::WithParamInterface<Layout> {
 protected:
  void SetUp() override {
    // As the 32-bit product's tests do, say what is missing and fail.
    if (::geteuid() != 0)
      GTEST_FAIL() << "hiding the system's fonts takes a mount namespace, which takes root";
    errors_ = ::testing::TempDir() + "penplot-fonts-" + GetParam().name + "-" +
              std::to_string(::getpid()) + ".stderr";
    Start("unshare", {},
          {.arguments = {"-m", "sh", PENPLOT_SOURCE_DIR "/tests/gtk/with_fonts.sh", GetParam().name,
                         kDejaVu + GetParam().face, PENPLOT_PROGRAM},
           .unset = {},
           .errorFile = errors_});
    if (HasFatalFailure())
      ADD_FAILURE() << "standard error:\n" << ReadFile(errors_);
  }
  void TearDown() override { std::remove(errors_.c_str()); }

  std::string errors_;
};

TEST_P(FontLayouts, ThePressDrawsItsCaptionOrSaysWhyNot) {
  const Layout& layout = GetParam();
  // Shown, the button in its place; with no fonts at all GTK's own label
  // spills out of it.
  WaitForScreen(display_, Client(), [](const Pixels& shown) {
    const Rect drawn = BoundsOfAllBut(shown, FaceColour());
    return drawn.left == kButton.left && drawn.top == kButton.top;
  });
  for (int press = 1; press <= 2; ++press) {
    SCOPED_TRACE("press " + std::to_string(press));
    ClickButton();
    const std::string picture = std::string("penplot-fonts-") + layout.name;
    switch (layout.caption) {
      case Caption::InDejaVuSans:
        EXPECT_TRUE(PictureShows(FullPlot(), picture));
        break;
      case Caption::InStandIn:
        EXPECT_TRUE(PictureShows(PlotInFace(kDejaVu + layout.face), picture));
        break;
      case Caption::Reported: {
        const Window dialog = WaitForDialog();
        ASSERT_NE(dialog, 0u) << "no error box came up";
        EXPECT_EQ(display_.Title(dialog), "penplot");
        ASSERT_TRUE(AnswerDialog(dialog));
        // The caption fails alone: what needs no font is drawn.
        EXPECT_TRUE(PictureShows(PlotDrawnUpTo(kAllLines), picture));
        break;
      }
    }
    EXPECT_EQ(display_.WindowsOf(program_->Pid()).size(), 1u) << "no error box";
  }
  display_.Close(form_);
  EXPECT_EQ(program_->WaitForExit(), 0);

  const std::string errors = ReadFile(errors_);
  // A stand-in is said once, naming the face drawn in.
  const bool standIn = layout.caption == Caption::InStandIn;
  EXPECT_EQ(Occurrences(errors, "DejaVu Sans was not found"), standIn ? 1 : 0)
      << "standard error:\n"
      << errors;
  if (standIn) {
    EXPECT_EQ(Occurrences(errors, layout.face), 1) << "standard error:\n" << errors;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Systems, FontLayouts,
    ::testing::Values(Layout{"debian", "DejaVuSans.ttf", Caption::InDejaVuSans},
                      Layout{"fedora", "DejaVuSans.ttf", Caption::InDejaVuSans},
                      Layout{"opensuse", "DejaVuSans.ttf", Caption::InDejaVuSans},
                      Layout{"own-folder", "DejaVuSans.ttf", Caption::InDejaVuSans},
                      Layout{"debian", "DejaVuSerif.ttf", Caption::InStandIn},
                      Layout{"damaged", "DejaVuSans.ttf", Caption::Reported},
                      Layout{"none", "DejaVuSans.ttf", Caption::Reported}),
    [](const auto& info) {
      std::string name = std::string(info.param.name) + "_" + info.param.face;
      for (char& c : name)
        c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace gtktest
