// The canvas's face found through fontconfig, each case under a
// configuration of its own that offers one folder: DejaVu Sans is taken only
// when it is that face, another face stands in for it and says so, and
// without a usable face, or with a damaged one, the text fails with an error
// that says why.
#include "winkit/text_face.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/native/fontconfig_end.h"
#include "winkit/freetype_glyphs.h"

namespace {

namespace fs = std::filesystem;

// Where fonts-dejavu-core puts the faces on the Debian machines the tests run on.
const fs::path kDejaVu = "/usr/share/fonts/truetype/dejavu";
constexpr char kText[] = "y=Sin(x)*Cos(x/6)";

// A fontconfig configuration naming one folder of fonts and a cache of its
// own, made current for the process.
class OfferedFonts {
 public:
  explicit OfferedFonts(const std::string& name)
      // The process's own folder: another run of the tests may be at work beside.
      : root_(fs::path(::testing::TempDir()) /
              ("penplot-text-face-" + name + "-" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    fs::create_directories(root_ / "fonts");
    std::ofstream(root_ / "fonts.conf")
        << "<?xml version=\"1.0\"?>\n<fontconfig>\n  <dir>" << (root_ / "fonts").string()
        << "</dir>\n  <cachedir>" << (root_ / "cache").string() << "</cachedir>\n</fontconfig>\n";
    ::setenv("FONTCONFIG_FILE", (root_ / "fonts.conf").c_str(), 1);
  }
  ~OfferedFonts() {
    ::unsetenv("FONTCONFIG_FILE");
    FcInitReinitialize();
    fs::remove_all(root_);
  }

  fs::path Offer(const std::string& face) {
    const fs::path copy = root_ / "fonts" / face;
    fs::copy_file(kDejaVu / face, copy);
    return copy;
  }
  // Reads the configuration again and indexes the folder, as a program
  // starting now would.
  void Load() { ASSERT_TRUE(FcInitReinitialize()); }

 private:
  fs::path root_;
};

// The error the renderer raises for the text, or "" when it draws it.
std::string ErrorDrawing(const winkit::GlyphRenderer& renderer) {
  winkit::PixelBuffer target(200, 40);
  TFont font;
  try {
    renderer(target, font, 0, 0xFFFFFF, 0, 0, kText);
    return "";
  } catch (const std::runtime_error& error) {
    return error.what();
  }
}

TEST(TextFace, TakesDejaVuSansOnlyWhenItIsThatFace) {
  struct Case {
    std::vector<std::string> offered;
    const char* file;  // the one taken
    const char* family;
    bool standIn;
  };
  for (const auto& [offered, file, family, standIn] : {
           Case{{"DejaVuSans.ttf"}, "DejaVuSans.ttf", "DejaVu Sans", false},
           Case{{"DejaVuSerif.ttf", "DejaVuSans.ttf"}, "DejaVuSans.ttf", "DejaVu Sans", false},
           Case{{"DejaVuSerif.ttf"}, "DejaVuSerif.ttf", "DejaVu Serif", true},
       }) {
    SCOPED_TRACE(file);
    OfferedFonts fonts("faces");
    for (const std::string& face : offered)
      fonts.Offer(face);
    fonts.Load();

    const std::optional<winkit::TextFace> face = winkit::FindTextFace();
    ASSERT_TRUE(face);
    EXPECT_EQ(fs::path(face->file).filename(), file);
    EXPECT_EQ(face->family, family);
    EXPECT_EQ(face->standIn, standIn);

    // The stand-in is told once, however much text is drawn.
    int told = 0;
    const winkit::GlyphRenderer renderer =
        winkit::MakeTextFaceRenderer([&](const winkit::TextFace&) { ++told; });
    EXPECT_EQ(ErrorDrawing(renderer), "");
    EXPECT_EQ(ErrorDrawing(renderer), "");
    EXPECT_EQ(told, standIn ? 1 : 0);
  }
}

TEST(TextFace, TextWithoutAUsableFaceFailsSayingWhy) {
  const std::string cannot = std::string("Cannot draw \"") + kText + "\": ";
  {
    OfferedFonts fonts("none");
    fonts.Load();
    EXPECT_FALSE(winkit::FindTextFace());
    const winkit::GlyphRenderer renderer = winkit::MakeTextFaceRenderer();
    const std::string expected = cannot +
                                 "no font was found to draw it in (fontconfig offers neither "
                                 "DejaVu Sans nor another sans-serif face)";
    EXPECT_EQ(ErrorDrawing(renderer), expected);
    EXPECT_EQ(ErrorDrawing(renderer), expected) << "every time, not once";
  }
  {
    // Damaged after fontconfig indexed it: its cache still names the face.
    OfferedFonts fonts("damaged");
    const fs::path file = fonts.Offer("DejaVuSans.ttf");
    fonts.Load();
    {
      std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
      damage << std::string(4096, '\0');
    }
    fonts.Load();
    const std::optional<winkit::TextFace> face = winkit::FindTextFace();
    ASSERT_TRUE(face && !face->standIn);
    EXPECT_EQ(
        ErrorDrawing(winkit::MakeTextFaceRenderer()),
        cannot + "the font file " + file.string() + " is damaged, or not a font FreeType can read");
  }
}

// A copy of the face whose outlines are garbage but for the first ones, which
// FreeType reads as it opens the face: Latin letters' among them.
fs::path FaceWithGarbledOutlines() {
  const fs::path copy = fs::path(::testing::TempDir()) /
                        ("penplot-garbled-outlines-" + std::to_string(::getpid()) + ".ttf");
  fs::copy_file(kDejaVu / "DejaVuSans.ttf", copy, fs::copy_options::overwrite_existing);
  std::fstream file(copy, std::ios::in | std::ios::out | std::ios::binary);
  const auto read = [&](std::streamoff at, int size) {
    unsigned char bytes[4] = {};
    file.seekg(at);
    file.read(reinterpret_cast<char*>(bytes), size);
    std::uint32_t value = 0;
    for (int k = 0; k < size; ++k)
      value = value << 8 | bytes[k];
    return value;
  };
  const auto read32 = [&](std::streamoff at) { return read(at, 4); };
  const std::uint32_t tables = read(4, 2);
  for (std::uint32_t k = 0; k < tables; ++k) {
    const std::streamoff record = 12 + 16 * k;
    if (read32(record) == 0x676C7966) {  // 'glyf'
      const std::uint32_t offset = read32(record + 8), length = read32(record + 12);
      file.seekp(offset + 2000);  // one position for reading and writing
      file << std::string(length / 4, '\xFF');
    }
  }
  return copy;
}

TEST(FreeTypeGlyphs, AGlyphThatCannotBeLoadedIsAnError) {
  const fs::path file = FaceWithGarbledOutlines();
  winkit::FreeTypeGlyphs glyphs(file.string());
  winkit::PixelBuffer target(40, 40);
  TFont font;
  font.Height = -24;
  const auto draw = [&] { glyphs.Draw(target, font, 0x000000, 0xFFFFFF, 0, 0, "y"); };
  try {
    draw();
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_EQ(std::string(error.what()),
              "FreeType cannot load the glyph of U+0079 from the font " + file.string());
  }
  EXPECT_THROW(draw(), std::runtime_error) << "again, not an empty glyph";
  fs::remove(file);
}

}  // namespace
