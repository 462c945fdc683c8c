// FreeType's text on the software canvas against GDI's under Wine: the
// Windows test soft_canvas_test draws the pictures of tests/text_pictures.h
// through GDI and writes their pixels; here the same pictures are drawn
// through SoftCanvas with FreeType glyphs and compared pixel for pixel.
#include "winkit/freetype_glyphs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>

#include "tests/native/fontconfig_end.h"
#include "tests/support/freetype_faces.h"
#include "tests/support/soft_canvas.h"
#include "tests/text_pictures.h"
#include "winkit/text_face.h"

namespace {

// The defaults stand when the file cannot be opened, so empty rows mean there is nothing to
// compare with.
struct GdiPictures {
  std::uintmax_t bytes = 0;
  std::uint64_t fingerprint = 0;
  std::map<std::string, std::vector<std::string>> rows;  // hex, six digits a pixel
};

// A line with a known prefix sets a field or starts a picture; other lines are pixel rows of the
// picture started last. A hex row cannot match a prefix, and unknown lines before the first
// picture are dropped.
GdiPictures ReadGdiPictures() {
  GdiPictures gdi;
  std::ifstream in(GDI_TEXT_PICTURES_FILE);
  std::string line;
  std::vector<std::string>* rows = nullptr;
  while (std::getline(in, line)) {
    if (line.rfind("fingerprint ", 0) == 0)
      gdi.fingerprint = std::stoull(line.substr(12), nullptr, 16);
    else if (line.rfind("bytes ", 0) == 0)
      gdi.bytes = std::stoull(line.substr(6));
    else if (line.rfind("picture ", 0) == 0)
      rows = &gdi.rows[line.substr(8)];
    else if (rows)
      rows->push_back(line);
  }
  return gdi;
}

// Parsed on the first call and kept, so references into its rows stay valid from test to test.
const GdiPictures& Gdi() {
  static const GdiPictures gdi = ReadGdiPictures();
  return gdi;
}

// Pixel x takes characters 6x to 6x + 5, so x = 2 reads 12 to 17. The row index is not checked
// here; the caller first compares the row count with the picture's height.
std::uint32_t GdiPixel(const std::vector<std::string>& rows, int x, int y) {
  return static_cast<std::uint32_t>(std::stoul(
      rows[static_cast<std::size_t>(y)].substr(static_cast<std::size_t>(x) * 6, 6), nullptr, 16));
}

// Smallest rectangle round the added points, right and bottom exclusive. It starts inside out so
// that the first point sets all four sides: Add(3, 4) gives (3, 4)-(4, 5). Two boxes without
// points compare equal.
struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  void Add(int x, int y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x + 1);
    bottom = std::max(bottom, y + 1);
  }
  bool operator==(const Box&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
  return out << "(" << box.left << ", " << box.top << ")-(" << box.right << ", " << box.bottom
             << ")";
}

// Equal pixels can only be expected when both sides draw from the same font file, so this compares
// family name, size and fingerprint.
TEST(FreeTypeGlyphs, SameFaceAsGdi) {
  ASSERT_FALSE(Gdi().rows.empty()) << "no GDI pictures in " << GDI_TEXT_PICTURES_FILE;
  const std::optional<winkit::TextFace> face = winkit::FindTextFace();
  ASSERT_TRUE(face && !face->standIn) << "DejaVu Sans is not installed";
  const std::string file = face->file;
  std::ifstream in(file, std::ios::binary);
  const std::string data{std::istreambuf_iterator<char>(in), {}};
  EXPECT_EQ(support::FamilyName(data, face->index), "DejaVu Sans");
  EXPECT_EQ(std::filesystem::file_size(file), Gdi().bytes) << "GDI's font data is this file";
  EXPECT_EQ(FontFingerprint(data), Gdi().fingerprint) << "GDI's font data is this file";
}

class SamePixelsAsGdi : public ::testing::TestWithParam<TextPicture> {};

TEST_P(SamePixelsAsGdi, AllPixels) {
  const TextPicture& picture = GetParam();
  const auto found = Gdi().rows.find(picture.name);
  ASSERT_NE(found, Gdi().rows.end()) << "GDI did not draw " << picture.name;
  const std::vector<std::string>& gdi = found->second;
  ASSERT_EQ(gdi.size(), static_cast<std::size_t>(picture.height));

  support::SoftCanvas canvas(picture.width, picture.height);
  winkit::PixelBuffer& soft = canvas.Pixels();
  canvas.Glyphs = winkit::MakeTextFaceRenderer();
  DrawTextPicture(canvas, picture);

  // Where text went (on the marker) or what is not white (a plot).
  const std::uint32_t background = picture.plotPixelsPerInch ? 0xFFFFFF : 0xFF00FF;
  Box gdiBox, softBox;
  int differing = 0, ink = 0;
  std::ostringstream first;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t expected = GdiPixel(gdi, x, y), actual = soft.At(x, y);
      if (expected != background)
        gdiBox.Add(x, y);
      if (actual != background)
        softBox.Add(x, y);
      // Ink is neither background nor white, so white cells on the marker colour do not count.
      // Requiring more than 100 such pixels keeps a blank reference from passing.
      ink += expected != background && expected != 0xFFFFFF;
      // The count goes up only on a mismatch, as && stops before it otherwise. The coordinates are
      // written before std::hex, which would turn them hexadecimal too.
      if (expected != actual && differing++ == 0) {
        first << " the first at (" << x << ", " << y << "): GDI " << std::hex << expected
              << ", FreeType " << actual;
      }
    }
  }
  EXPECT_GT(ink, 100) << "GDI drew text";
  EXPECT_EQ(softBox, gdiBox) << "the cells' box";
  EXPECT_EQ(differing, 0) << "pixels differ in " << picture.name << ";" << first.str();
}

INSTANTIATE_TEST_SUITE_P(Pictures, SamePixelsAsGdi, ::testing::ValuesIn(TextPictures()),
                         [](const auto& info) { return TestNameOf(info.param); });

}  // namespace
