// Rules of the class layer that need no Windows: error text, point sizes.
#include <gtest/gtest.h>

#include "winkit/app_title.h"
#include "winkit/error_text.h"
#include "winkit/graphics.h"

namespace {

// Checks three pure rules against tables of cases: how an error message is ended for its box, how
// points become pixels, and how a program's path becomes its title. Each case stands alone and
// shares no state with the others.
TEST(ErrorBoxText, AddsFullStopOnlyAfterCharactersSortingAfterIt) {
  struct Case {
    const char* message;
    const char* shown;
  };
  // The last character decides: "/" sorts just after "." and gets a full stop, while "-", "%" and
  // ")" sort before it and get none. Cyrillic letters count as after, and an empty message stays
  // empty.
  for (auto [message, shown] :
       {Case{"LineTo failed", "LineTo failed."}, Case{"Done.", "Done."},
        Case{"failed (error 8)", "failed (error 8)"}, Case{"50%", "50%"}, Case{"a/", "a/."},
        Case{"-", "-"}, Case{"Ошибка", "Ошибка."}, Case{"", ""}}) {
    EXPECT_EQ(winkit::ErrorBoxText(message), shown) << message;
  }
}

TEST(FontSize, PointsBecomePixelsRoundedToNearest) {
  struct Case {
    int points, ppi, pixels;
  };
  // Pixels are points * ppi / 72: 8 at 96 is 10.67, so 11, and -8 mirrors it as -11.
  for (auto [points, ppi, pixels] : {Case{18, 96, 24}, Case{18, 144, 36}, Case{8, 96, 11},
                                     Case{10, 120, 17}, Case{9, 96, 12}, Case{-8, 96, -11}}) {
    EXPECT_EQ(winkit::PointsToPixels(points, ppi), pixels) << points << "pt at " << ppi;
  }
  TFont font;
  font.PixelsPerInch = 144;
  font.SetSize(18);
  // SetSize stores the height negated: 18 * 144 / 72 = 36 becomes -36.
  EXPECT_EQ(font.Height, -36);
}

}  // namespace

namespace title_rule {

TEST(ApplicationTitle, FileNameWithoutFolderAndExtensionFirstLetterAsStored) {
  struct Case {
    std::u16string path, title;
  };
  // The name starts after the last slash, backslash or colon and stops at its first dot, so
  // "PenPlot.V2.exe" gives "Penplot" and ".hidden.exe" gives nothing. Letters after the first
  // become lower case, Cyrillic ones too.
  for (const auto& [path, title] : {
           Case{u"C:\\Program Files\\Penplot\\penplot.exe", u"penplot"},
           Case{u"Z:\\work\\build\\win64\\PENPLOT.EXE", u"Penplot"},
           Case{u"D:\\tools\\PenPlot.V2.exe", u"Penplot"},
           Case{u"\\\\server\\share\\My.App.exe", u"My"},
           Case{u"/tmp/run/Penplot_Faults.exe", u"Penplot_faults"},
           Case{u"C:Penplot", u"Penplot"},
           Case{u"C:\\ГРАФИК\\ГРАФИК.EXE", u"График"},
           Case{u"C:\\dir.with.dots\\.hidden.exe", u""},
       }) {
    EXPECT_EQ(winkit::TitleFromProgramPath(path), title);
  }
}

}  // namespace title_rule
