// The program this tree builds, read from its file as Windows reads it: a
// GUI program for the machine the tree builds for, needing no DLL Windows
// does not ship, with its resources and without symbols or debug sections.
// Built and run in each Windows tree, on that tree's own program.
//   shipped_exe_test PROGRAM.exe
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/pe_image.h"

namespace {

std::string program;  // from the command line

std::string Join(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names)
    text += (text.empty() ? "" : ", ") + name;
  return text.empty() ? "(none)" : text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [&](char x, char y) { return lower(x) == lower(y); });
}

// The machine this test was built for, which is the program's too: the same
// compiler built both.
constexpr bool k64Bit = sizeof(void*) == 8;
constexpr std::uint16_t kMachine = k64Bit ? pe::kMachineAmd64 : pe::kMachineI386;
constexpr std::uint16_t kMagic = k64Bit ? pe::kMagicPe32Plus : pe::kMagicPe32;

TEST(ShippedExe, IsAStrippedStaticGuiProgramForItsMachine) {
  ASSERT_FALSE(program.empty()) << "usage: shipped_exe_test PROGRAM.exe";
  pe::PeImage image;
  ASSERT_NO_THROW(image = pe::ReadPeFile(program)) << program;

  EXPECT_EQ(image.machine, kMachine) << std::hex << "machine 0x" << image.machine;
  EXPECT_EQ(image.optional_magic, kMagic) << std::hex << "magic 0x" << image.optional_magic;
  EXPECT_EQ(image.subsystem, pe::kSubsystemWindowsGui) << "a console window would open with it";

  std::vector<std::string> foreign;
  bool has_kernel32 = false;
  for (const std::string& dll : image.imported_dlls) {
    if (!pe::IsSystemDll(dll))
      foreign.push_back(dll);
    has_kernel32 |= EqualsIgnoringCase(dll, "kernel32.dll");
  }
  EXPECT_TRUE(foreign.empty()) << "needs DLLs Windows does not ship: " << Join(foreign)
                               << "\nall imports: " << Join(image.imported_dlls);
  // Every Windows program imports it, so its absence means the table was misread.
  EXPECT_TRUE(has_kernel32) << "imports: " << Join(image.imported_dlls);

  EXPECT_GT(image.resource_directory_size, 0u);
  EXPECT_GT(image.resource_type_count, 0u);
  const auto& sections = image.section_names;
  EXPECT_TRUE(std::find(sections.begin(), sections.end(), ".rsrc") != sections.end())
      << "no .rsrc among sections: " << Join(sections);

  EXPECT_EQ(image.symbol_table_pointer, 0u);
  EXPECT_EQ(image.symbol_count, 0u);
  // Debug sections have long names, which are stored as "/offset".
  std::vector<std::string> debug_sections;
  for (const std::string& name : sections) {
    if (name.starts_with("/") || name.starts_with(".debug"))
      debug_sections.push_back(name);
  }
  EXPECT_TRUE(debug_sections.empty()) << "debug sections left: " << Join(debug_sections);
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc > 1)
    program = argv[1];
  return RUN_ALL_TESTS();
}
