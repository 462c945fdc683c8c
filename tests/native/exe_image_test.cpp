/*
 * Builds small PE32 and PE32+ images in memory and checks how pe::ParsePeImage reads them. A
 * recipe gives the header values and DLL names, and Build turns it into bytes plus the file
 * offsets of the parts. The tests then compare the parsed result with the recipe, cut the bytes
 * short, or damage a part through those offsets and look for the expected message. Each parse case
 * starts from a fresh Build, so no damage carries over to the next. The last test needs no image
 * and checks only how DLL names are classified.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "tools/pe_image.h"

// The Windows executable reader on images built here byte by byte; the
// programs the Windows trees build are inspected there (tests/win/
// shipped_exe_test.cpp).
namespace {

using Bytes = std::vector<std::uint8_t>;

// Little-endian, as PE fields are stored; bits above the low 16 are dropped. at() throws for an
// offset outside the image, so a wrong offset in a case stops the test instead of writing past the
// buffer.
void Put16(Bytes& b, std::size_t at, std::uint32_t v) {
  b.at(at) = static_cast<std::uint8_t>(v);
  b.at(at + 1) = static_cast<std::uint8_t>(v >> 8);
}

void Put32(Bytes& b, std::size_t at, std::uint32_t v) {
  Put16(b, at, v & 0xFFFF);
  Put16(b, at + 2, v >> 16);
}

struct ImageRecipe {
  const char* name;
  std::uint16_t machine;
  bool pe32_plus;
  std::uint16_t subsystem;
  std::uint32_t symbol_pointer;
  std::uint32_t symbol_count;
  std::uint16_t resource_types;  // 0: no resource data directory
  std::vector<std::string> dlls;
};

// A minimal image laid out as the linker does it, with file offsets of the
// parts the corruption cases aim at.
struct Synthetic {
  Bytes bytes;
  // Directly after the 64-byte DOS header. The offsets below are computed from the members above
  // them, so the declaration order matters: coff becomes 0x44 and optional 0x58.
  std::size_t pe = 0x40;
  std::size_t coff = pe + 4;
  std::size_t optional = coff + 20;
  std::size_t directory_count = 0;
  std::size_t directories = 0;
  std::size_t section_table = 0;
  std::size_t resources = 0;
  std::size_t imports = 0;
};

// These addresses differ from the file offsets Build picks, so the reader has to translate them
// through the section table. In the "pe32" image, address 0x2000 lies at file offset 432.
constexpr std::uint32_t kResourceRva = 0x1000;
constexpr std::uint32_t kImportRva = 0x2000;
constexpr std::uint32_t kDirectoryCount = 16;

// Works out all offsets first, sizes the image once and then fills in the fields, so that parts
// can refer to one another. For the "pe32" recipe the optional header takes 96 + 16 * 8 = 224
// bytes, the section table starts at 312, the resources at 392, the imports at 432 and the names
// at 512, and the file ends at 547.
Synthetic Build(const ImageRecipe& recipe) {
  Synthetic s;
  // PE32+ has wider fields, so its data directories start 16 bytes later. In both formats the
  // directory count is the four bytes just before them.
  const std::size_t fixed = recipe.pe32_plus ? 112 : 96;
  const std::size_t optional_size = fixed + kDirectoryCount * 8;
  s.directory_count = s.optional + fixed - 4;
  s.directories = s.optional + fixed;
  s.section_table = s.optional + optional_size;
  s.resources = s.section_table + 2 * 40;
  const std::size_t resource_size = 16 + 8 * std::size_t{recipe.resource_types};
  s.imports = s.resources + resource_size;
  std::size_t names = s.imports + (recipe.dlls.size() + 1) * 20;
  std::size_t end = names;
  for (const std::string& dll : recipe.dlls)
    end += dll.size() + 1;
  // The zeros supply what is not written below: the last two bytes of the PE signature, the
  // padding of section names, the closing import descriptor and the NUL after each DLL name.
  s.bytes.assign(end, 0);
  Bytes& b = s.bytes;

  b[0] = 'M';
  b[1] = 'Z';
  Put32(b, 0x3C, static_cast<std::uint32_t>(s.pe));
  b[s.pe] = 'P';
  b[s.pe + 1] = 'E';
  Put16(b, s.coff, recipe.machine);
  Put16(b, s.coff + 2, 2);
  Put32(b, s.coff + 8, recipe.symbol_pointer);
  Put32(b, s.coff + 12, recipe.symbol_count);
  Put16(b, s.coff + 16, static_cast<std::uint32_t>(optional_size));
  Put16(b, s.optional, recipe.pe32_plus ? pe::kMagicPe32Plus : pe::kMagicPe32);
  Put32(b, s.optional + 60, static_cast<std::uint32_t>(s.resources));
  Put16(b, s.optional + 68, recipe.subsystem);
  Put32(b, s.directory_count, kDirectoryCount);
  // Directory entries are 8 bytes, address then size. Entry 1 is the import directory and entry 2,
  // at offset 16, the resource directory.
  Put32(b, s.directories + 8, kImportRva);
  Put32(b, s.directories + 12, static_cast<std::uint32_t>((recipe.dlls.size() + 1) * 20));
  // Without types the .rsrc section is still written, but its directory entry stays zero, and the
  // reader must then report size 0 and no types.
  if (recipe.resource_types != 0) {
    Put32(b, s.directories + 16, kResourceRva);
    Put32(b, s.directories + 20, static_cast<std::uint32_t>(resource_size));
  }

  const auto section = [&](int index, const char* name, std::uint32_t rva, std::size_t offset,
                           std::size_t size) {
    const std::size_t at = s.section_table + index * 40;
    for (std::size_t c = 0; name[c] != 0; ++c)
      b[at + c] = static_cast<std::uint8_t>(name[c]);
    // Size in memory, equal here to the size in the file at offset 16. One corruption case raises
    // only this one.
    Put32(b, at + 8, static_cast<std::uint32_t>(size));
    Put32(b, at + 12, rva);
    Put32(b, at + 16, static_cast<std::uint32_t>(size));
    Put32(b, at + 20, static_cast<std::uint32_t>(offset));
  };
  section(0, ".rsrc", kResourceRva, s.resources, resource_size);
  section(1, ".idata", kImportRva, s.imports, end - s.imports);

  // Half the types by name, half by number, as both count.
  Put16(b, s.resources + 12, recipe.resource_types / 2);
  // Subtracting keeps odd counts whole: 3 types become 1 named and 2 numbered.
  Put16(b, s.resources + 14, recipe.resource_types - recipe.resource_types / 2);

  for (std::size_t i = 0; i < recipe.dlls.size(); ++i) {
    const std::size_t descriptor = s.imports + i * 20;
    // The first name in "pe32" follows four 20-byte descriptors, so its address is 0x2000 + 80 =
    // 0x2050.
    const auto name_rva = static_cast<std::uint32_t>(kImportRva + (names - s.imports));
    Put32(b, descriptor + 12, name_rva);
    Put32(b, descriptor + 16, kImportRva);
    std::copy(recipe.dlls[i].begin(), recipe.dlls[i].end(), b.begin() + names);
    names += recipe.dlls[i].size() + 1;
  }
  return s;
}

// Each has every part the corruption cases aim at.
const ImageRecipe kFullRecipes[] = {
    {"pe32",
     pe::kMachineI386,
     false,
     pe::kSubsystemWindowsGui,
     0,
     0,
     3,
     {"KERNEL32.dll", "msvcrt.dll", "USER32.dll"}},
    {"pe32plus",
     pe::kMachineAmd64,
     true,
     pe::kSubsystemWindowsConsole,
     0x4400,
     812,
     1,
     {"libstdc++-6.dll"}},
};
// With no DLLs the import table is only its closing all-zero descriptor, which is also the end of
// the file.
const ImageRecipe kBareRecipe = {"bare", pe::kMachineI386, false, pe::kSubsystemWindowsGui, 0, 0, 0,
                                 {}};

std::vector<ImageRecipe> AllRecipes() {
  std::vector<ImageRecipe> all(std::begin(kFullRecipes), std::end(kFullRecipes));
  all.push_back(kBareRecipe);
  return all;
}

TEST(PeReader, ReadsWhatTheHeadersSay) {
  for (const ImageRecipe& recipe : AllRecipes()) {
    SCOPED_TRACE(recipe.name);
    const Synthetic s = Build(recipe);
    pe::PeImage image;
    ASSERT_NO_THROW(image = pe::ParsePeImage(s.bytes));
    EXPECT_EQ(image.machine, recipe.machine);
    EXPECT_EQ(image.IsPe32Plus(), recipe.pe32_plus);
    EXPECT_EQ(image.subsystem, recipe.subsystem);
    EXPECT_EQ(image.symbol_table_pointer, recipe.symbol_pointer);
    EXPECT_EQ(image.symbol_count, recipe.symbol_count);
    EXPECT_EQ(image.section_names, (std::vector<std::string>{".rsrc", ".idata"}));
    EXPECT_EQ(image.resource_directory_size,
              recipe.resource_types == 0 ? 0u : 16u + 8u * recipe.resource_types);
    EXPECT_EQ(image.resource_type_count, recipe.resource_types);
    EXPECT_EQ(image.imported_dlls, recipe.dlls);
  }
}

TEST(PeReader, RejectsEveryTruncation) {
  // The image ends with the last DLL name's terminator, so no prefix is whole.
  for (const ImageRecipe& recipe : AllRecipes()) {
    SCOPED_TRACE(recipe.name);
    const Bytes whole = Build(recipe).bytes;
    std::vector<std::size_t> accepted;
    for (std::size_t size = 0; size < whole.size(); ++size) {
      try {
        pe::ParsePeImage(std::span(whole).first(size));
        accepted.push_back(size);
      } catch (const pe::PeFormatError&) {
      }
    }
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(accepted.empty()) << accepted.size() << " truncated lengths parsed, first "
                                  << accepted.front() << " of " << whole.size();
  }
}

struct Corruption {
  const char* name;
  void (*apply)(Synthetic&);
  const char* reason;  // part of the expected message
};

// Offsets that differ between the two formats come from Synthetic, so each entry fits both full
// recipes.
const Corruption kCorruptions[] = {
    {"no MZ", [](Synthetic& s) { s.bytes[1] = 'Y'; }, "MZ signature"},
    {"no PE signature", [](Synthetic& s) { s.bytes[s.pe + 2] = 'x'; }, "PE signature"},
    {"e_lfanew past the end",
     [](Synthetic& s) { Put32(s.bytes, 0x3C, static_cast<std::uint32_t>(s.bytes.size() - 2)); },
     "PE signature needs 4 bytes"},
    {"e_lfanew near 4 GiB", [](Synthetic& s) { Put32(s.bytes, 0x3C, 0xFFFFFFFE); }, "truncated"},
    {"unknown magic", [](Synthetic& s) { Put16(s.bytes, s.optional, 0x107); }, "magic 0x107"},
    {"optional header too small", [](Synthetic& s) { Put16(s.bytes, s.coff + 16, 90); },
     "too small"},
    {"more data directories than fit",
     [](Synthetic& s) { Put32(s.bytes, s.directory_count, kDirectoryCount + 1); }, "do not fit"},
    {"too many sections", [](Synthetic& s) { Put16(s.bytes, s.coff + 2, 0xFFFF); },
     "section table"},
    {"section data past the end",
     [](Synthetic& s) {
       // Skips the first 40-byte section header to reach the second one's file pointer. Its data
       // would now begin where the file ends.
       Put32(s.bytes, s.section_table + 40 + 20, static_cast<std::uint32_t>(s.bytes.size()));
     },
     "past the end"},
    {"import directory outside every section",
     [](Synthetic& s) { Put32(s.bytes, s.directories + 8, 0x7000); }, "not inside any section"},
    {"DLL name RVA outside the file",
     [](Synthetic& s) { Put32(s.bytes, s.imports + 12, 0xFFFFFF00); }, "imported DLL name"},
    {"descriptor straddles the section end",
     [](Synthetic& s) {
       // Leaves 10 bytes of the section for a descriptor that needs 20.
       const std::uint32_t idata_size = static_cast<std::uint32_t>(s.bytes.size() - s.imports);
       Put32(s.bytes, s.directories + 8, kImportRva + idata_size - 10);
     },
     "its section ends"},
    {"import directory in memory the file does not hold",
     [](Synthetic& s) {
       const auto idata_size = static_cast<std::uint32_t>(s.bytes.size() - s.imports);
       // The larger memory size puts the directory, 8 bytes beyond the section's file data, inside
       // the section but not inside the file.
       Put32(s.bytes, s.section_table + 40 + 8, idata_size + 0x100);
       Put32(s.bytes, s.directories + 8, kImportRva + idata_size + 8);
     },
     "zero-filled"},
    {"DLL name without terminator", [](Synthetic& s) { s.bytes.back() = 'x'; }, "NUL-terminated"},
    {"import descriptor without a name", [](Synthetic& s) { Put32(s.bytes, s.imports + 12, 0); },
     "no DLL name"},
    {"more resource types than fit", [](Synthetic& s) { Put16(s.bytes, s.resources + 14, 0x100); },
     "resource directory"},
};

TEST(PeReader, RejectsCorruptHeadersAndTables) {
  for (const ImageRecipe& recipe : kFullRecipes) {
    for (const Corruption& corruption : kCorruptions) {
      SCOPED_TRACE(std::string(recipe.name) + ", " + corruption.name);
      Synthetic s = Build(recipe);
      corruption.apply(s);
      try {
        pe::ParsePeImage(s.bytes);
        ADD_FAILURE() << "parsed without complaint";
      } catch (const pe::PeFormatError& e) {
        // Matching the reason shows that the intended check rejected the image, not another one
        // that the same damage happened to trip.
        EXPECT_NE(std::string(e.what()).find(corruption.reason), std::string::npos)
            << "message: " << e.what();
      }
    }
  }
}

// The whole name must match, in any letter case. A prefix or suffix around a known name fails, and
// an api-ms-win-crt name needs something between the prefix and the extension.
TEST(PeReader, KnowsWhichDllsWindowsShips) {
  const struct {
    const char* dll;
    bool system;
  } kCases[] = {
      {"KERNEL32.dll", true},
      {"user32.DLL", true},
      {"msvcrt.dll", true},
      {"api-ms-win-crt-runtime-l1-1-0.dll", true},
      {"API-MS-WIN-CRT-HEAP-L1-1-0.DLL", true},
      {"libstdc++-6.dll", false},
      {"libgcc_s_dw2-1.dll", false},
      {"libgcc_s_seh-1.dll", false},
      {"libwinpthread-1.dll", false},
      {"kernel32.dll.bak", false},
      {"xkernel32.dll", false},
      {"api-ms-win-crt-.dll", false},
      {"api-ms-win-core-synch-l1-2-0.dll", false},
      {"", false},
  };
  for (const auto& c : kCases)
    EXPECT_EQ(pe::IsSystemDll(c.dll), c.system) << c.dll;
}

}  // namespace
