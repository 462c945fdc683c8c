// The page draws its text in DejaVu Sans cut down to printable ASCII and
// opened from memory: every text picture must come out as from the whole
// face file, and a character outside the cut as the face's missing glyph.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/freetype_faces.h"
#include "tests/support/soft_canvas.h"
#include "tests/text_pictures.h"

namespace {

const std::string& CutFaceBytes() {
  static const std::string bytes = [] {
    std::ifstream in(CUT_FACE, std::ios::binary);
    return std::string{std::istreambuf_iterator<char>(in), {}};
  }();
  return bytes;
}

winkit::GlyphRenderer CutFaceRenderer() {
  return support::FreeTypeRenderer(CutFaceBytes(), "the cut face");
}

winkit::PixelBuffer Draw(const TextPicture& picture, const winkit::GlyphRenderer& glyphs) {
  support::SoftCanvas canvas(picture.width, picture.height);
  winkit::PixelBuffer& pixels = canvas.Pixels();
  canvas.Glyphs = glyphs;
  DrawTextPicture(canvas, picture);
  return pixels;
}

// The first pixel that differs, or "" when none does.
std::string FirstDifference(const winkit::PixelBuffer& a, const winkit::PixelBuffer& b) {
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x) {
      if (a.At(x, y) != b.At(x, y))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return "";
}

TEST(CutFace, IsSmallAndStillDejaVuSans) {
  ASSERT_FALSE(CutFaceBytes().empty()) << "no face at " << CUT_FACE;
  EXPECT_LT(CutFaceBytes().size(), 32u * 1024) << "the page carries it";
  EXPECT_EQ(support::FamilyName(CutFaceBytes()), "DejaVu Sans");
}

class CutFacePictures : public ::testing::TestWithParam<TextPicture> {};

TEST_P(CutFacePictures, SamePixelsAsTheWholeFace) {
  const TextPicture& picture = GetParam();
  const winkit::PixelBuffer whole = Draw(picture, support::FreeTypeRenderer(WHOLE_FACE));
  const winkit::PixelBuffer cut = Draw(picture, CutFaceRenderer());
  int ink = 0;
  for (int y = 0; y < whole.Height(); ++y) {
    for (int x = 0; x < whole.Width(); ++x)
      ink += whole.At(x, y) == winkit::ColorToPixel(picture.text);
  }
  EXPECT_GT(ink, 20) << "text was drawn";
  EXPECT_EQ(FirstDifference(whole, cut), "") << "the first differing pixel";
}

INSTANTIATE_TEST_SUITE_P(Pictures, CutFacePictures, ::testing::ValuesIn(TextPictures()),
                         [](const auto& info) { return TestNameOf(info.param); });

// "é" is in the whole face but not in the cut one, U+FFFF in neither.
TEST(CutFace, DrawsACharacterOutsideItAsTheMissingGlyph) {
  TextPicture outside{"outside", 60, 44, -24, clBlack, clWhite, "\xC3\xA9"};
  TextPicture missing = outside;
  missing.utf8 = "\xEF\xBF\xBF";
  const winkit::PixelBuffer box = Draw(missing, support::FreeTypeRenderer(WHOLE_FACE));
  EXPECT_EQ(FirstDifference(Draw(outside, CutFaceRenderer()), box), "");
  EXPECT_NE(FirstDifference(Draw(outside, support::FreeTypeRenderer(WHOLE_FACE)), box), "");
}

}  // namespace
