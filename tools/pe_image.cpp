/*
 * Parses a PE image held in memory into a PeImage, throwing PeFormatError at the first
 * inconsistency. ImageReader::Read follows the headers in file order, from the DOS header to the
 * section table, and then resolves the resource and import directories. Those hold RVAs, not file
 * offsets, so Map translates them using sections_ and size_of_headers_, which Read must have
 * filled first. Reads of the buffer go through Bytes, whose At leaves the bounds check to its
 * caller. ReadPeFile adds file loading, and IsSystemDll classifies the names found.
 */
#include "tools/pe_image.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace pe {
namespace {

constexpr std::uint64_t kDosHeaderSize = 64;
constexpr std::uint64_t kLfanewOffset = 0x3C;
constexpr std::uint64_t kCoffHeaderSize = 20;
constexpr std::uint64_t kSectionHeaderSize = 40;
constexpr std::uint64_t kImportDescriptorSize = 20;
constexpr std::uint64_t kResourceDirectorySize = 16;
constexpr std::uint64_t kResourceEntrySize = 8;
// Indexes into the optional header's table of data directories, each entry being an RVA and a size
// of 4 bytes each.
constexpr std::uint32_t kImportDirectory = 1;
constexpr std::uint32_t kResourceDirectory = 2;

// Where the two optional-header layouts differ.
struct OptionalLayout {
  std::uint64_t directory_count_offset;
  std::uint64_t directories_offset;
};
// PE32+ widens the four stack and heap sizes from 4 to 8 bytes, which moves both offsets by 16.
constexpr OptionalLayout kPe32Layout{92, 96};
constexpr OptionalLayout kPe32PlusLayout{108, 112};
// These two serve both layouts: the wider ImageBase of PE32+ takes the place of PE32's BaseOfData,
// so the fields after it stay where they were until the stack sizes.
constexpr std::uint64_t kSizeOfHeadersOffset = 60;
constexpr std::uint64_t kSubsystemOffset = 68;

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

class Bytes {
 public:
  explicit Bytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint64_t size() const { return bytes_.size(); }

  // Compares by subtracting from the size, after checking the offset, so that a huge offset plus
  // count cannot wrap round and pass. A count of 0 exactly at the end is accepted.
  void Need(std::uint64_t offset, std::uint64_t count, std::string_view what) const {
    if (offset > bytes_.size() || bytes_.size() - offset < count)
      throw PeFormatError("truncated image: " + std::string(what) + " needs " +
                          std::to_string(count) + " bytes at offset " + Hex(offset) +
                          " but the file is " + std::to_string(bytes_.size()) + " bytes");
  }

  // Assembles little-endian values byte by byte, so neither the host's byte order nor the
  // alignment of the offset matters.
  std::uint16_t U16(std::uint64_t offset, std::string_view what) const {
    Need(offset, 2, what);
    return static_cast<std::uint16_t>(bytes_[offset] | bytes_[offset + 1] << 8);
  }

  std::uint32_t U32(std::uint64_t offset, std::string_view what) const {
    return U16(offset, what) | static_cast<std::uint32_t>(U16(offset + 2, what)) << 16;
  }

  // Unchecked: call Need, or obtain the offset from Map, before using it.
  std::uint8_t At(std::uint64_t offset) const { return bytes_[offset]; }

 private:
  std::span<const std::uint8_t> bytes_;
};

struct Section {
  std::string name;
  std::uint32_t virtual_address;
  std::uint32_t virtual_size;
  std::uint32_t raw_size;
  std::uint32_t raw_offset;

  // The loader zero-fills past SizeOfRawData, so only this much is in the file.
  std::uint64_t FileBackedSize() const {
    // A zero VirtualSize falls back to the raw size. With virtual size 0x3000 and raw size 0x200,
    // 0x200 bytes are in the file; with 0x1234 and 0x1400, the 0x1234 bytes before the file
    // padding count.
    return virtual_size == 0 ? raw_size : std::min(virtual_size, raw_size);
  }
  // The larger of the two sizes decides which section an RVA belongs to; Map then checks
  // separately whether file bytes stand behind it.
  std::uint64_t VirtualExtent() const { return std::max(virtual_size, raw_size); }
};

// A run of file bytes that an RVA maps to, up to the end of its section.
struct Mapped {
  std::uint64_t offset;
  std::uint64_t available;
};

class ImageReader {
 public:
  explicit ImageReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  PeImage Read() {
    PeImage image;
    bytes_.Need(0, kDosHeaderSize, "DOS header");
    if (bytes_.At(0) != 'M' || bytes_.At(1) != 'Z')
      throw PeFormatError("not an executable: missing MZ signature at offset 0");
    // Held in 64 bits although the field has 32, so the offsets added to it below cannot wrap
    // before Need sees them.
    const std::uint64_t pe = bytes_.U32(kLfanewOffset, "e_lfanew");
    bytes_.Need(pe, 4, "PE signature");
    if (bytes_.At(pe) != 'P' || bytes_.At(pe + 1) != 'E' || bytes_.At(pe + 2) != 0 ||
        bytes_.At(pe + 3) != 0)
      throw PeFormatError("bad PE signature at offset " + Hex(pe));

    const std::uint64_t coff = pe + 4;
    bytes_.Need(coff, kCoffHeaderSize, "COFF file header");
    image.machine = bytes_.U16(coff, "Machine");
    const std::uint16_t section_count = bytes_.U16(coff + 2, "NumberOfSections");
    image.symbol_table_pointer = bytes_.U32(coff + 8, "PointerToSymbolTable");
    image.symbol_count = bytes_.U32(coff + 12, "NumberOfSymbols");
    const std::uint16_t optional_size = bytes_.U16(coff + 16, "SizeOfOptionalHeader");

    const std::uint64_t optional = coff + kCoffHeaderSize;
    bytes_.Need(optional, optional_size, "optional header");
    // Without this the magic would be read from the bytes after the optional header, which belong
    // to the section table.
    if (optional_size < 2)
      throw PeFormatError("optional header is missing");
    image.optional_magic = bytes_.U16(optional, "optional header magic");
    OptionalLayout layout;
    if (image.optional_magic == kMagicPe32)
      layout = kPe32Layout;
    else if (image.optional_magic == kMagicPe32Plus)
      layout = kPe32PlusLayout;
    else
      throw PeFormatError("unknown optional header magic " + Hex(image.optional_magic));
    // Reaching the directories means that SizeOfHeaders, Subsystem and the directory count lie
    // inside the header too. It also keeps the unsigned subtraction below from wrapping.
    if (optional_size < layout.directories_offset)
      throw PeFormatError("optional header of " + std::to_string(optional_size) +
                          " bytes is too small for its magic " + Hex(image.optional_magic));
    size_of_headers_ = bytes_.U32(optional + kSizeOfHeadersOffset, "SizeOfHeaders");
    image.subsystem = bytes_.U16(optional + kSubsystemOffset, "Subsystem");

    const std::uint32_t directory_count =
        bytes_.U32(optional + layout.directory_count_offset, "NumberOfRvaAndSizes");
    // For example, a PE32 header of 224 bytes leaves (224 - 96) / 8 = 16 entries, so a count of 17
    // is refused.
    if ((optional_size - layout.directories_offset) / 8 < directory_count)
      throw PeFormatError(std::to_string(directory_count) +
                          " data directories do not fit in an optional header of " +
                          std::to_string(optional_size) + " bytes");
    // An image may declare fewer directories than the index asked for; such a directory reads as
    // RVA 0 and size 0, the same as an empty one.
    const auto directory = [&](std::uint32_t index) -> std::pair<std::uint32_t, std::uint32_t> {
      if (index >= directory_count)
        return {0, 0};
      const std::uint64_t at = optional + layout.directories_offset + index * 8ull;
      return {bytes_.U32(at, "data directory"), bytes_.U32(at + 4, "data directory")};
    };

    // The section table starts where the header's stated size ends, not after the last directory.
    // This must run before the directories are followed, since Map searches sections_.
    ReadSections(optional + optional_size, section_count);
    for (const Section& section : sections_)
      image.section_names.push_back(section.name);

    const auto [resource_rva, resource_size] = directory(kResourceDirectory);
    image.resource_directory_size = resource_size;
    if (resource_size != 0)
      image.resource_type_count = CountResourceTypes(resource_rva, resource_size);

    // The directory's size is ignored: linkers disagree on what it covers, and
    // the all-zero descriptor ends the list anyway.
    const std::uint32_t import_rva = directory(kImportDirectory).first;
    if (import_rva != 0)
      image.imported_dlls = ReadImports(import_rva);
    return image;
  }

 private:
  void ReadSections(std::uint64_t table, std::uint16_t count) {
    // One check covers the whole table, so the At calls for the names below need none of their
    // own.
    bytes_.Need(table, count * kSectionHeaderSize, "section table");
    for (std::uint16_t i = 0; i < count; ++i) {
      const std::uint64_t at = table + i * kSectionHeaderSize;
      Section section;
      // A name of exactly 8 characters has no terminating NUL, so the loop is bounded by the field
      // as well.
      for (std::uint64_t c = 0; c < 8 && bytes_.At(at + c) != 0; ++c)
        section.name.push_back(static_cast<char>(bytes_.At(at + c)));
      section.virtual_size = bytes_.U32(at + 8, "VirtualSize");
      section.virtual_address = bytes_.U32(at + 12, "VirtualAddress");
      section.raw_size = bytes_.U32(at + 16, "SizeOfRawData");
      section.raw_offset = bytes_.U32(at + 20, "PointerToRawData");
      // A section without raw data may carry any file offset, as it is not used. For the others
      // this check guarantees that what Map returns lies within the file, because FileBackedSize
      // never exceeds raw_size.
      if (section.raw_size != 0 && (section.raw_offset > bytes_.size() ||
                                    bytes_.size() - section.raw_offset < section.raw_size))
        throw PeFormatError("section '" + section.name + "' has " +
                            std::to_string(section.raw_size) + " bytes at offset " +
                            Hex(section.raw_offset) + ", past the end of the " +
                            std::to_string(bytes_.size()) + "-byte file");
      sections_.push_back(std::move(section));
    }
  }

  // Turns an RVA into a file offset and the number of bytes left there. Sections are tried in
  // table order and the first that covers the RVA decides, even if the outcome is an error; the
  // headers are considered after them. For a section at RVA 0x1000 with raw data at 0x400, RVA
  // 0x1010 maps to 0x410.
  Mapped Map(std::uint32_t rva, std::string_view what) const {
    for (const Section& section : sections_) {
      // The first comparison must come first: the subtraction is unsigned and would wrap for an
      // RVA below the section.
      if (rva < section.virtual_address || rva - section.virtual_address >= section.VirtualExtent())
        continue;
      const std::uint64_t into = rva - section.virtual_address;
      if (into >= section.FileBackedSize())
        throw PeFormatError(std::string(what) + " at RVA " + Hex(rva) +
                            " lies in the zero-filled part of section '" + section.name + "'");
      return {section.raw_offset + into, section.FileBackedSize() - into};
    }
    // The headers are mapped at RVA 0 as they are in the file.
    if (rva < size_of_headers_ && rva < bytes_.size())
      return {rva, std::min<std::uint64_t>(size_of_headers_, bytes_.size()) - rva};
    throw PeFormatError(std::string(what) + " at RVA " + Hex(rva) + " is not inside any section");
  }

  // Map vouches for at least one byte; use this when a structure of known size has to fit without
  // leaving its section.
  Mapped MapRange(std::uint32_t rva, std::uint64_t count, std::string_view what) const {
    const Mapped mapped = Map(rva, what);
    if (mapped.available < count)
      throw PeFormatError(std::string(what) + " at RVA " + Hex(rva) + " needs " +
                          std::to_string(count) + " bytes but its section ends after " +
                          std::to_string(mapped.available));
    return mapped;
  }

  // The search for the NUL stops at the end of the section's file bytes, so a name cannot run on
  // into the next section's data.
  std::string ReadName(std::uint32_t rva, std::string_view what) const {
    const Mapped mapped = Map(rva, what);
    std::string name;
    for (std::uint64_t i = 0; i < mapped.available; ++i) {
      const std::uint8_t c = bytes_.At(mapped.offset + i);
      if (c == 0)
        return name;
      name.push_back(static_cast<char>(c));
    }
    throw PeFormatError(std::string(what) + " at RVA " + Hex(rva) +
                        " is not NUL-terminated within its section");
  }

  // Returns one name per descriptor, so a DLL listed twice appears twice. Each descriptor is
  // mapped afresh, and an end of the section before the all-zero terminator is an error, not an
  // end of the list.
  std::vector<std::string> ReadImports(std::uint32_t rva) const {
    std::vector<std::string> dlls;
    // Every descriptor must map to file bytes, so the walk ends within the file.
    for (std::uint64_t next = rva;; next += kImportDescriptorSize) {
      if (next > UINT32_MAX)
        throw PeFormatError("import directory runs past the end of the address space");
      const auto at = static_cast<std::uint32_t>(next);
      const Mapped entry = MapRange(at, kImportDescriptorSize, "import descriptor");
      std::array<std::uint32_t, 5> fields{};
      for (std::size_t f = 0; f < fields.size(); ++f)
        fields[f] = bytes_.U32(entry.offset + f * 4, "import descriptor");
      if (std::all_of(fields.begin(), fields.end(), [](std::uint32_t v) { return v == 0; }))
        return dlls;
      // The fourth field, at byte 12, is the RVA of the DLL's name. A descriptor with other fields
      // set but no name is malformed, since the terminator has all five at zero.
      const std::uint32_t name_rva = fields[3];
      if (name_rva == 0)
        throw PeFormatError("import descriptor at RVA " + Hex(at) + " has no DLL name");
      dlls.push_back(ReadName(name_rva, "imported DLL name"));
    }
  }

  // Reads the root directory alone and does not descend into the tree. The entries must fit both
  // the mapped bytes and the size declared in the data directory: 3 types need 16 + 3 * 8 = 40
  // bytes.
  std::uint32_t CountResourceTypes(std::uint32_t rva, std::uint32_t size) const {
    const Mapped root = MapRange(rva, kResourceDirectorySize, "resource directory");
    const std::uint32_t named = bytes_.U16(root.offset + 12, "resource directory");
    const std::uint32_t numbered = bytes_.U16(root.offset + 14, "resource directory");
    const std::uint64_t needed = kResourceDirectorySize + (named + numbered) * kResourceEntrySize;
    if (needed > std::min<std::uint64_t>(root.available, size))
      throw PeFormatError("resource directory lists " + std::to_string(named + numbered) +
                          " types, more than fit in its " + std::to_string(size) + " bytes");
    return named + numbered;
  }

  Bytes bytes_;
  // Filled once by ReadSections, which has checked the raw ranges against the file; Map relies on
  // that.
  std::vector<Section> sections_;
  std::uint32_t size_of_headers_ = 0;
};

// Changes ASCII letters only, so the result does not depend on the locale and bytes outside ASCII
// pass through.
char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

// The reader only borrows the buffer, while the returned PeImage owns its strings and may outlive
// it.
PeImage ParsePeImage(std::span<const std::uint8_t> bytes) {
  return ImageReader(bytes).Read();
}

PeImage ReadPeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    throw std::runtime_error("cannot open " + path);
  const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
  if (in.bad())
    throw std::runtime_error("cannot read " + path);
  try {
    return ParsePeImage(bytes);
  } catch (const PeFormatError& e) {
    // Rethrown as the same type with the path in front, so callers can still tell a malformed
    // image from a file that could not be read.
    throw PeFormatError(path + ": " + e.what());
  }
}

bool IsSystemDll(std::string_view name) {
  static constexpr std::array<std::string_view, 9> kSystemDlls = {
      "kernel32.dll", "user32.dll", "gdi32.dll",  "comctl32.dll", "advapi32.dll",
      "shell32.dll",  "ole32.dll",  "msvcrt.dll", "ucrtbase.dll",
  };
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
  if (std::find(kSystemDlls.begin(), kSystemDlls.end(), lower) != kSystemDlls.end())
    return true;
  // The Universal CRT's API sets, e.g. api-ms-win-crt-runtime-l1-1-0.dll.
  constexpr std::string_view kCrtPrefix = "api-ms-win-crt-";
  constexpr std::string_view kSuffix = ".dll";
  // The strict length test demands at least one character between prefix and suffix:
  // "api-ms-win-crt-.dll", at exactly 15 + 4 characters, is refused.
  return lower.size() > kCrtPrefix.size() + kSuffix.size() && lower.starts_with(kCrtPrefix) &&
         lower.ends_with(kSuffix);
}

}  // namespace pe
