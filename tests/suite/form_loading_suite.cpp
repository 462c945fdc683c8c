// Forms built from stored definitions, on every backend: the picture starts
// empty, and every kind of broken definition is stopped naming its line.
#include <cstring>
#include <string>
#include <utility>

#include "tests/suite/form_loading.h"

namespace suite {
namespace {

TEST_F(FormLoading, PictureIsEmptyUntilItsCanvasIsAskedFor) {
  TTestForm form(*application, L"TGOOD");
  EXPECT_TRUE(form.Picture->Picture.Empty());
  // Asking for the canvas is what gives the picture its bitmap, so the check for emptiness must
  // come before this call; the ASSERT after it keeps a null bitmap from being dereferenced below.
  TCanvas& canvas = form.Picture->Canvas();
  ASSERT_FALSE(form.Picture->Picture.Empty());
  EXPECT_EQ(&form.Picture->Canvas(), &canvas) << "one canvas for the picture's life";
  EXPECT_EQ(canvas.PixelsPerInch(), form.PixelsPerInch()) << "the form's density";
  const TBitmap& bitmap = *form.Picture->Picture.Bitmap();
  EXPECT_EQ(bitmap.Width(), 120);
  EXPECT_EQ(bitmap.Height(), 80);
  // The first and last pixels of the 120 × 80 bitmap, and one in the middle, stand for the whole.
  for (auto [x, y] : {std::pair{0, 0}, std::pair{119, 79}, std::pair{60, 40}}) {
    EXPECT_EQ(bitmap.Pixel(x, y), 0xFFFFFFu) << x << "," << y;
  }
}

struct BrokenDefinition {
  const wchar_t* resource;
  const char* message;  // how the error starts
};

constexpr BrokenDefinition kBrokenDefinitions[] = {
    {L"TUNKNOWNFIELD", "TUNKNOWNFIELD, line 11: the form has no field Photo"},
    {L"TWRONGCLASS", "TWRONGCLASS, line 11: field Picture is not a TButton"},
    {L"TOTHERCLASS",
     "TOTHERCLASS, line 2: the definition is of class TOtherForm, not of TTestForm"},
    {L"TUNKNOWNHANDLER", "TUNKNOWNHANDLER, line 24: the form has no handler PushClick"},
    {L"TBADVALUE", "TBADVALUE, line 21: bad value for Height"},
    {L"TNOSUCHFORM", "TNOSUCHFORM: resource not found"},
};

TEST_F(FormLoading, BrokenDefinitionsNameTheLine) {
  for (auto [resource, message] : kBrokenDefinitions) {
    try {
      // The constructor loads the definition, so the throw comes from here and the next line runs
      // only when nothing was thrown; ADD_FAILURE is not fatal, so the remaining definitions are
      // still tried.
      TTestForm form(*application, resource);
      ADD_FAILURE() << "no error for " << message;
    } catch (const winkit::DefinitionError& error) {
      // Only the start is compared, so further detail may follow; a shorter message fails.
      EXPECT_EQ(std::string(error.what()).substr(0, std::strlen(message)), message);
    }
  }
}

}  // namespace
}  // namespace suite
