// The program under settings a user may have that differ from the default:
// a colour scheme with white window text, the Light visual style, and faces
// standing in for the one the definition names that measure otherwise.
#include <gtest/gtest.h>

// clang-format off
#include "winkit/win32/win32_api.h"
#include <psapi.h>  // after windows.h, which it needs
// clang-format on

#include <cstring>
#include <cwctype>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/real_input.h"
#include "tests/win/gdi_reference.h"
#include "tests/win/penplot_window.h"
#include "tests/win/test_face.h"
#include "winkit/bitmap.h"

namespace {

using namespace wintest;

// The plot as drawn in this process, whose colour scheme is the default.
Pixels DefaultSchemePlot() {
  TBitmap bitmap(kPictureWidth, kPictureHeight, 96);
  plot::DrawFunctionPlot(bitmap.Canvas(), kPictureWidth, kPictureHeight);
  return Pixels::FromBitmap(bitmap);
}

TEST_F(PenplotWindow, CaptionStaysReadableUnderAHighContrastScheme) {
  // White text on black windows, as the high-contrast schemes have it.
  const wchar_t white[] = L"255 255 255", black[] = L"0 0 0";
  const UserSetting text(L"Control Panel\\Colors", L"WindowText", REG_SZ, white, sizeof(white));
  const UserSetting window(L"Control Panel\\Colors", L"Window", REG_SZ, black, sizeof(black));
  ASSERT_TRUE(text.Set() && window.Set());
  Start();
  ASSERT_TRUE(BringToFront(form_));
  ASSERT_TRUE(ClickCentreOf(button_));
  const Pixels expected = DefaultSchemePlot();
  const Pixels shown = WaitForScreen(PictureOnScreen(), expected);
  EXPECT_TRUE(Matches(expected, shown, L"penplot-high-contrast"));
  // The caption's type is there, black on its white cells.
  const RECT caption{plot::kCaptionLeft, plot::kCaptionTop, plot::kCaptionLeft + 150,
                     plot::kCaptionTop + 24};
  EXPECT_GT(shown.Crop(caption).Count(0x000000), 100);
}

// The faces "MS Sans Serif" may stand for on a user's machine, by what a
// font of the form's height (-11) measures in them: the designed 13, a face a
// little shorter (as Liberation Sans is), a little taller, and one whose
// cells are several times as tall as its characters.
struct StandIn {
  const char* name;
  std::wstring family;
  int winAscent, winDescent;  // font units of 2048; 0: DejaVu Math TeX Gyre as installed
  int measures;               // at -11
};

class WhateverTheFaceMeasures : public PenplotWindow,
                                public ::testing::WithParamInterface<StandIn> {};

TEST_P(WhateverTheFaceMeasures, TheWindowKeepsItsStoredSizesAt96Ppi) {
  const StandIn& face = GetParam();
  std::optional<InstalledFace> installed;
  if (face.winAscent) {
    installed.emplace(face.family,
                      ReshapedDejaVuSans(std::string(face.family.begin(), face.family.end()),
                                         face.winAscent, face.winDescent));
    ASSERT_TRUE(installed->Installed());
  }
  ASSERT_EQ(TextHeight(face.family.c_str(), -11), face.measures) << "the stand-in measures so";
  const UserSetting replacement(L"Software\\Wine\\Fonts\\Replacements", L"MS Sans Serif", REG_SZ,
                                face.family.c_str(),
                                static_cast<DWORD>((face.family.size() + 1) * sizeof(wchar_t)));
  ASSERT_TRUE(replacement.Set());
  Start();

  RECT outer{}, client{};
  ::GetWindowRect(form_, &outer);
  ::GetClientRect(form_, &client);
  EXPECT_EQ(outer.right - outer.left, 550);
  EXPECT_EQ(outer.bottom - outer.top, 377);
  EXPECT_EQ(client.right, 542);
  EXPECT_EQ(client.bottom, 350);
  EXPECT_EQ(Describe(PlaceInParent(button_)), Describe(kButtonPlace));
  EXPECT_EQ(ScrollBarStyles(form_), 0u);

  // The press draws the 536 x 297 picture. Its caption is in the stand-in,
  // whose cells differ from the reference's: the bands above and below the
  // caption are compared.
  ASSERT_TRUE(BringToFront(form_));
  ASSERT_TRUE(ClickCentreOf(button_));
  const Pixels expected = GdiReferencePlot(kPictureWidth, kPictureHeight, 96);
  const RECT above{0, 0, kPictureWidth, plot::kCaptionTop};
  const int cells = TextHeight(face.family.c_str(), -24);  // the caption's 18 points
  const RECT below{0, plot::kCaptionTop + cells, kPictureWidth, kPictureHeight};
  const Pixels shown = WaitForScreen(PictureOnScreen(), [&](const Pixels& picture) {
    return picture.Crop(below) == expected.Crop(below);
  });
  const std::wstring name = L"penplot-face-" + std::to_wstring(face.measures);
  EXPECT_TRUE(Matches(expected.Crop(above), shown.Crop(above), name + L"-above"));
  EXPECT_TRUE(Matches(expected.Crop(below), shown.Crop(below), name + L"-below"));
}

INSTANTIATE_TEST_SUITE_P(StandIns, WhateverTheFaceMeasures,
                         ::testing::Values(StandIn{"Short", L"Penplot Short Sans", 1900, 400, 12},
                                           StandIn{"Tall", L"Penplot Tall Sans", 2200, 600, 15},
                                           StandIn{"MathTeXGyre", L"DejaVu Math TeX Gyre", 0, 0,
                                                   46}),
                         [](const auto& info) { return std::string(info.param.name); });

// The looks a prefix may come up with: Wine's classic one, and the Light
// visual style newer prefixes get, with its colour scheme.
struct Look {
  const char* name;
  bool themed;
  std::uint32_t face;  // the scheme's ButtonFace
  std::vector<std::pair<const wchar_t*, const wchar_t*>> colours;
};

const Look kClassic{"Classic", false, 0xD4D0C8, {}};
const Look kLight{"Light",
                  true,
                  0xF5F5F5,
                  {{L"ButtonFace", L"245 245 245"},
                   {L"ButtonLight", L"227 227 227"},
                   {L"ButtonShadow", L"166 166 166"},
                   {L"ButtonDkShadow", L"106 106 106"},
                   {L"ButtonHilight", L"255 255 255"},
                   {L"ButtonText", L"0 0 0"},
                   {L"Window", L"255 255 255"},
                   {L"WindowText", L"0 0 0"}}};

class UnderEachLook : public PenplotWindow, public ::testing::WithParamInterface<Look> {
 protected:
  // Puts the look in place for the programs started from now on.
  void Apply(const Look& look) {
    static const wchar_t kThemes[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\ThemeManager";
    const std::wstring active = look.themed ? L"1" : L"0";
    Keep(kThemes, L"ThemeActive", active);
    if (look.themed) {
      wchar_t style[MAX_PATH] = {};
      ::ExpandEnvironmentStringsW(L"%SystemRoot%\\resources\\themes\\light\\light.msstyles", style,
                                  MAX_PATH);
      ASSERT_NE(::GetFileAttributesW(style), INVALID_FILE_ATTRIBUTES) << "no Light style here";
      Keep(kThemes, L"DllName", style);
      Keep(kThemes, L"ColorName", L"Blue");
      Keep(kThemes, L"SizeName", L"NormalSize");
    }
    for (const auto& [name, value] : look.colours)
      Keep(L"Control Panel\\Colors", name, value);
  }

 private:
  void Keep(const wchar_t* key, const wchar_t* value, const std::wstring& data) {
    settings_.push_back(std::make_unique<UserSetting>(
        key, value, REG_SZ, data.c_str(), static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))));
    ASSERT_TRUE(settings_.back()->Set());
  }
  std::vector<std::unique_ptr<UserSetting>> settings_;
};

TEST_P(UnderEachLook, FaceIsTheSchemesPictureUnchangedButtonThemed) {
  const Look& look = GetParam();
  Apply(look);
  Start();
  ASSERT_TRUE(BringToFront(form_));

  // Before a press: the face colour all round, the picture area included.
  const RECT client = ClientOnScreen();
  const Pixels empty = WaitForScreen(PictureOnScreen(), [&](const Pixels& picture) {
    return picture.Count(look.face) == kPictureWidth * kPictureHeight;
  });
  EXPECT_EQ(empty.Count(look.face), kPictureWidth * kPictureHeight);
  const Pixels whole = Pixels::FromScreen(client);
  ASSERT_EQ(whole.Width(), 542);
  ASSERT_EQ(whole.Height(), 350);
  EXPECT_EQ(whole.At(1, 1), look.face);
  EXPECT_EQ(whole.At(541, 349), look.face);

  // The button is drawn by the look: a classic one has the scheme's white
  // and dark-grey bevel at its corners, a themed one does not.
  const Pixels button = Pixels::FromScreen(Offset(kButtonPlace, ClientOrigin()));
  const bool bevelled = button.At(0, 0) == 0xFFFFFF && button.At(120, 24) == 0x404040;
  EXPECT_EQ(bevelled, !look.themed) << std::hex << button.At(0, 0) << " " << button.At(120, 24);
  EXPECT_GT(button.Count(0x000000), 20) << "its caption is there";

  // The press draws the same picture under every look, its caption black.
  ASSERT_TRUE(ClickCentreOf(button_));
  EXPECT_TRUE(
      PictureShows(GdiReferencePlot(kPictureWidth, kPictureHeight, 96),
                   L"penplot-look-" + std::wstring(look.name, look.name + std::strlen(look.name))));
}

INSTANTIATE_TEST_SUITE_P(Looks, UnderEachLook, ::testing::Values(kClassic, kLight),
                         [](const auto& info) { return std::string(info.param.name); });

// The files of the modules a process has loaded.
std::vector<std::wstring> LoadedModules(DWORD processId) {
  std::vector<std::wstring> files;
  HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (!process)
    return files;
  HMODULE modules[256] = {};
  DWORD bytes = 0;
  if (::EnumProcessModules(process, modules, sizeof(modules), &bytes)) {
    for (DWORD k = 0; k < bytes / sizeof(HMODULE) && k < 256; ++k) {
      wchar_t file[MAX_PATH] = {};
      ::GetModuleFileNameExW(process, modules[k], file, MAX_PATH);
      files.emplace_back(file);
    }
  }
  ::CloseHandle(process);
  return files;
}

TEST_F(PenplotWindow, DrawsItsButtonWithTheThemedControlsLibrary) {
  Start();
  // The manifest's common controls 6 come from the side-by-side store, not
  // from the system folder's version 5.
  bool themed = false;
  std::wstring all;
  for (std::wstring file : LoadedModules(program_->Id())) {
    all += file + L"\n";
    for (wchar_t& c : file)
      c = static_cast<wchar_t>(::towlower(c));
    themed |= file.find(L"\\winsxs\\") != std::wstring::npos &&
              file.find(L"common-controls") != std::wstring::npos &&
              file.ends_with(L"\\comctl32.dll");
  }
  EXPECT_TRUE(themed) << ::testing::PrintToString(all);
}

}  // namespace
