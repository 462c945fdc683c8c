// The program under settings a user may have that differ from the default:
// a colour scheme with white window text, and no fonts where Wine looks for
// them (the face standing in for the one the definition names measures oddly).
#include <gtest/gtest.h>
#include <psapi.h>

#include <cwctype>
#include <vector>

#include "tests/support/real_input.h"
#include "tests/win/penplot_window.h"
#include "winkit/win32/bitmap.h"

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

TEST_F(PenplotWindow, KeepsItsLayoutWhenTheFormsFontMeasuresOddly) {
  // A stand-in for "MS Sans Serif" whose cells are several times as tall as
  // its characters, as Wine picks one when it finds none of the usual faces.
  const wchar_t tall[] = L"DejaVu Math TeX Gyre";
  const UserSetting replacement(L"Software\\Wine\\Fonts\\Replacements", L"MS Sans Serif", REG_SZ,
                                tall, sizeof(tall));
  ASSERT_TRUE(replacement.Set());
  ASSERT_GT(TextHeight(L"DejaVu Math TeX Gyre", -11), 2 * 13) << "the stand-in measures as usual";
  Start();

  RECT client{};
  ::GetClientRect(form_, &client);
  EXPECT_EQ(client.right, 542);
  EXPECT_EQ(client.bottom, 350);
  EXPECT_EQ(Describe(PlaceInParent(button_)), Describe(kButtonPlace));
  EXPECT_EQ(ScrollBarStyles(form_), 0u);
}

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
