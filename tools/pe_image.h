// Reads the few facts about a Windows executable that the build checks care
// about, from its bytes alone: each Windows tree's test reads its own program
// with it, and the native tests check the reader.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pe {

inline constexpr std::uint16_t kMachineI386 = 0x014C;
inline constexpr std::uint16_t kMachineAmd64 = 0x8664;
inline constexpr std::uint16_t kMagicPe32 = 0x010B;
inline constexpr std::uint16_t kMagicPe32Plus = 0x020B;
inline constexpr std::uint16_t kSubsystemWindowsGui = 2;
inline constexpr std::uint16_t kSubsystemWindowsConsole = 3;

// Anything about the bytes that is not a well-formed image; what() says what
// was being read and where.
class PeFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct PeImage {
  std::uint16_t machine = 0;
  std::uint16_t optional_magic = 0;
  std::uint16_t subsystem = 0;
  std::uint32_t symbol_table_pointer = 0;
  std::uint32_t symbol_count = 0;
  // As stored in the 8-byte field; long names appear as "/offset".
  std::vector<std::string> section_names;
  std::uint32_t resource_directory_size = 0;
  // Named plus numbered entries at the root of the resource tree: one per
  // resource type (icon, manifest, ...). Zero when there is no resource data.
  std::uint32_t resource_type_count = 0;
  // In import-table order, spelled as the image spells them.
  std::vector<std::string> imported_dlls;

  bool IsPe32Plus() const { return optional_magic == kMagicPe32Plus; }
};

// Every offset and RVA is checked against the buffer before use.
PeImage ParsePeImage(std::span<const std::uint8_t> bytes);

// Throws std::runtime_error if the file cannot be read, PeFormatError if it
// is not a valid image.
PeImage ReadPeFile(const std::string& path);

// True for the DLLs every Windows installation provides, compared without
// regard to case; a statically linked penplot.exe must import nothing else.
bool IsSystemDll(std::string_view name);

}  // namespace pe
