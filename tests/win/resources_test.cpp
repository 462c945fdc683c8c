// What the built program carries: its icon, manifest, version information and
// the window definition, read from the executable as Windows reads them.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "winkit/win32/win32_api.h"

namespace {

// The executable is mapped once for the whole suite, as data, so none of its code runs; the tests
// read through the one shared handle.
class ProgramResources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    module = LoadLibraryExW(PENPLOT_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  }
  static void TearDownTestSuite() { FreeLibrary(module); }

  // Copies the resource out, zero bytes included. A resource that is not found gives an empty
  // string, which fails the callers' checks instead of crashing them.
  static std::string Bytes(const wchar_t* name, const wchar_t* type) {
    HRSRC resource = FindResourceW(module, name, type);
    if (!resource)
      return {};
    const void* data = LockResource(LoadResource(module, resource));
    return std::string(static_cast<const char*>(data), SizeofResource(module, resource));
  }

  static HMODULE module;
};
HMODULE ProgramResources::module = nullptr;

TEST_F(ProgramResources, IconIsOne32By32PictureIn16Colours) {
  // With a null handle FindResourceW would search the test program itself.
  ASSERT_NE(module, nullptr) << "cannot load " << PENPLOT_EXE;
  const std::string group = Bytes(L"MAINICON", RT_GROUP_ICON);
  // A 6-byte directory header, then 14 bytes for each picture.
  ASSERT_GE(group.size(), 6u + 14u);
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(group[k]); };
  // Words are stored low byte first: 0x04 0x00 reads as 4. The unsigned bytes keep values from
  // 0x80 up from turning negative.
  const auto word = [&](size_t k) { return byte(k) | byte(k + 1) << 8; };
  EXPECT_EQ(word(2), 1) << "an icon";
  ASSERT_EQ(word(4), 1) << "one picture";
  EXPECT_EQ(byte(6), 32) << "width";
  EXPECT_EQ(byte(7), 32) << "height";
  EXPECT_EQ(byte(8), 16) << "colours";
  EXPECT_EQ(word(12), 4) << "bits per pixel";

  HICON icon = LoadIconW(module, L"MAINICON");
  ASSERT_NE(icon, nullptr);
  ICONINFO info{};
  // GetIconInfo makes two new bitmaps that the caller must delete; the icon from LoadIconW is
  // shared and is not destroyed.
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP colour{};
  GetObjectW(info.hbmColor, sizeof(colour), &colour);
  EXPECT_EQ(colour.bmWidth, 32);
  EXPECT_EQ(colour.bmHeight, 32);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
}

TEST_F(ProgramResources, ManifestAsksForDpiAwarenessAndNoElevation) {
  const std::string manifest = Bytes(MAKEINTRESOURCEW(1), RT_MANIFEST);
  for (const char* needle :
       {"<dpiAware", ">true</dpiAware>",
        "supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"", "asInvoker"}) {
    EXPECT_NE(manifest.find(needle), std::string::npos) << needle;
  }
  // The button is drawn in the system's visual style.
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
            std::string::npos);
}

TEST_F(ProgramResources, VersionInformationNamesTheProgram) {
  const std::string version = Bytes(MAKEINTRESOURCEW(1), RT_VERSION);
  // 6 bytes of header, 32 of key with its terminator, 2 of padding and 52 of VS_FIXEDFILEINFO make
  // 92.
  ASSERT_GT(version.size(), 92u);
  // VS_FIXEDFILEINFO follows the "VS_VERSION_INFO" key; find its signature.
  const std::string signature("\xBD\x04\xEF\xFE", 4);
  EXPECT_NE(version.find(signature), std::string::npos);
  // The strings are stored as UTF-16, two bytes a unit, so the block is searched as wide text.
  const std::wstring text(reinterpret_cast<const wchar_t*>(version.data()), version.size() / 2);
  for (const wchar_t* needle : {L"ProductName", L"Penplot", L"OriginalFilename", L"penplot.exe"}) {
    EXPECT_NE(text.find(needle), std::wstring::npos)
        << std::string(needle, needle + wcslen(needle));
  }
}

TEST_F(ProgramResources, WindowDefinitionIsTheModulesTextAsWritten) {
  // Binary mode keeps line ends as they are on disk, since the comparison is byte for byte.
  std::ifstream file(PENPLOT_SOURCE_DIR "/ui/main2.form", std::ios::binary);
  ASSERT_TRUE(file) << "cannot read the definition's source";
  std::stringstream source;
  source << file.rdbuf();
  EXPECT_EQ(Bytes(L"TFORM1", RT_RCDATA), source.str());
}

}  // namespace
